
/*
 * Drives the old nurse, her desk, the lock box and the sideboard through scripted play, mostly in
 * the room Puzzlebox, and compares the story variables, the save and the drawn picture with what
 * is expected. The tests set up their scene by a story string, usually through arrive, on which
 * address_nurse and open_desk build. Conversations are then walked branch by branch, while the box
 * tests turn the wheels and read the digits back from the draw commands.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/story.h"
#include "engine/engine.h"
#include "rooms/ward/lock_box.h"
#include "rooms/ward/old_nurse.h"
#include "support/conversation_test.h"
#include "support/foresight.h"

namespace vael {
namespace {

class NurseStation : public ConversationTest {
protected:
    // The story text is appended after prevroom, so it may hold several settings parted by spaces,
    // or none. The 40 frames let the room settle before a test clicks.
    void arrive(const std::string& story) {
        enter("Puzzlebox", "prevroom=16 " + story);
        wait(40);
    }

    // Returns only once old_nurse_talking holds, so that a walk which stops at nobody_speaks
    // starts inside the talk and not ahead of it.
    void address_nurse(int mood) {
        arrive("oldnurseangry=" + std::to_string(mood));
        play("click obj_oldnurseclick");
        game().until(old_nurse_talking, "her first line");
    }

    void open_desk(const std::string& story = "") {
        arrive("oldnursewalk=2 " + story);
        play("click obj_smalltable\nuntil exists obj_bigtable\nwait 10");
    }

    void turn(const std::string& wheel, int times) {
        for (int turn = 0; turn < times; ++turn) play("click " + wheel);
    }

    // The digits on the screen, left to right.
    std::string digits_shown() {
        // The x position comes first in the pair, so sorting puts the digits in reading order
        // whatever order they were drawn in: a 7 at x 200 and a 3 at x 100 give "37".
        std::vector<std::pair<double, std::string>> digits;
        for (const drawn::Command& command : game().world().picture) {
            // Only a text of exactly one digit counts, which keeps longer writing, even a number
            // such as "12", out of the row.
            const auto* text = std::get_if<drawn::Text>(&command);
            if (text != nullptr && text->text.size() == 1 && std::isdigit(text->text[0]) != 0)
                digits.emplace_back(text->at.x, text->text);
        }
        std::ranges::sort(digits);
        std::string row;
        for (const auto& digit : digits) row += digit.second;
        return row;
    }
};

TEST_F(NurseStation, EveryTalkAtTheDeskEndsAndOnlyFallenCurtainsMoveHer) {
    for (const int mood : {nurse_mood::calm, nurse_mood::cross, nurse_mood::persuadable}) {
        walk_every_branch(
            [&] { address_nurse(mood); }, nobody_speaks,
            [&](const std::string& answers) {
                // She comes in just one case, the persuadable mood with the single answer A. The
                // comparison below works both ways, so a call in another branch fails as well.
                const bool comes = mood == nurse_mood::persuadable && answers == "A";
                EXPECT_EQ(global.oldnursewalk == old_nurse_walk::called, comes) << mood << answers;
                // A talk of four answers leaves her cross, whatever her mood was; a shorter one
                // must leave the mood as it found it.
                EXPECT_EQ(global.oldnurseangry, answers.size() == 4 ? nurse_mood::cross : mood) << answers;
                play(comes ? "until absent oldnurse_parent" : "until exists obj_oldnurse_writing");
                play("until global.movable == 1");
            });
    }
    // In the alarmed mood the last answer alone decides: A sets oldnursewalk to 1, anything else
    // sets oldnurseangry to 2. Reading back() needs at least one answer in every branch.
    const int ways = walk_every_branch([&] { address_nurse(nurse_mood::alarmed); }, nobody_speaks,
                                       [&](const std::string& answers) {
                                           play(answers.back() == 'A' ? "expect global.oldnursewalk == 1"
                                                                      : "expect global.oldnurseangry == 2");
                                           play("until global.movable == 1");
                                       });
    EXPECT_EQ(ways, 18);
}

TEST_F(NurseStation, EitherExcuseSendsHerToTheAttic) {
    const auto start = [&] {
        enter("Vaelroom", "prevroom=13 oldnursewalk=1 hashook=3");
        play("wait 40\nclick obj_oldnurse_standclick\nuntil exists obj_oldnurse_speak");
    };
    EXPECT_EQ(2, walk_every_branch(start, nobody_speaks, [&](const std::string&) {
                  // The save is read before she has left the room, so it must not wait for her to
                  // be gone.
                  EXPECT_NE(saved().find("oldnursewalk=2"), std::string::npos);
                  play("until absent oldnurse_parent\nexpect global.movable == 1");
              }));
}

TEST_F(NurseStation, AHookLeftLyingIsHungUpAgainAndSheReturnsCalm) {
    arrive("oldnurseangry=2 hashook=1");
    // The hook is off the story as soon as she walks, and the player leaves and returns in
    // between, so her calm and her place at the desk must hold on re-entry.
    play(R"(click obj_oldnurseclick
            answer A
            continue
            until exists obj_oldnurse_walking
            expect global.hashook == 0
            wait 30
            click obj_eye_right
            until exists obj_oldnurse_walkaway
            until absent oldnurse_parent
            click obj_eye_left
            until room Puzzlebox
            wait 10
            expect exists obj_oldnurse_writing
            expect global.oldnurseangry == 0)");
}

TEST_F(NurseStation, APageCoversTheDeskUntilItIsClosed) {
    open_desk();
    // The presses at 170 240 fall on the open page, and pickaid staying 0 shows that they don't
    // reach the desk beneath. A second press at once leaves thought 24 standing; after six frames
    // the next one brings 25. The bandaid can be taken only after the page is closed.
    play(R"(click obj_booktable
            expect absent obj_close1
            click 170 240
            expect global.pickaid == 0
            expect global.hidetext == 24
            click 170 240
            expect global.hidetext == 24
            wait 6
            click 170 240
            expect global.hidetext == 25
            click obj_closenursestuff
            until absent obj_darkfade2
            expect global.focus == 1
            click obj_bandaidtable
            click obj_close1
            until global.movable == 1
            expect absent nursetable_parent
            until absent obj_bigaid)");
    EXPECT_NE(saved().find("创可贴=1"), std::string::npos);
}

TEST_F(NurseStation, TheDrawerHoldsOnlyWhatIsStillThere) {
    open_desk("pickupbox=6 创可贴=2");
    play("click obj_tableopener\nexpect absent obj_pillboxtable\nexpect absent obj_bandaidtable");
    // The thoughts run 74, 75, 76 and start over on the fourth press. The picture follows them, on
    // frame 1 for the first two and frame 0 for the third.
    for (const auto& [thought, picture] : {std::pair{74, 1}, {75, 1}, {76, 0}, {74, 1}}) {
        play("click obj_hidden_gun\nwait 6");
        EXPECT_EQ(global.hidetext, thought);
        EXPECT_EQ(type_named("obj_hidden_gun").first()->frame, picture);
    }
    // This story sets neither the pill box nor the bandaid as taken, so the box is back in the
    // drawer while the gun is missing.
    open_desk("tkaffe=1");
    play("click obj_tableopener\nexpect absent obj_hidden_gun\nexpect exists obj_pillboxtable");
}

TEST_F(NurseStation, TheWheelsWrapAndKeepTheirDigitsWhileTheBoxIsPutAway) {
    arrive("oldnursewalk=2 pickupbox=1");
    play("click obj_hudpurse\nuntil holds puzzlebox\nuse puzzlebox\nuntil exists two");
    // Twelve turns go once round the ten digits and two further, from 0 to 2, the value expected
    // after the box has been put away and taken out again.
    turn("two", 12);
    play(R"(click obj_puzzleboxclosed
            click obj_closebox
            until global.movable == 1
            expect absent obj_puzzleboxclosed
            expect global.message > 27
            expect global.message < 31
            wait 40
            use puzzlebox
            until exists obj_closebox
            expect global.puzzleboxtwo == 2)");
}

// The wheels go on showing the combination once the lid is up, whether she has just turned them there or
// comes back to a box she left open.
TEST_F(NurseStation, TheOpenedBoxStillShowsItsCombination) {
    std::string combination;
    for (const int digit : lock_box_combination) combination += std::to_string(digit);
    arrive("oldnursewalk=2 pickupbox=2 showpuzzlebox=1");
    // Each wheel is clicked as often as its digit says, which relies on the wheels starting at 0:
    // a digit of 3 takes three clicks. The names are listed in the order of the combination, which
    // may have no more than these four places.
    for (std::size_t wheel = 0; wheel < lock_box_combination.size(); ++wheel)
        turn(std::array{"one", "two", "three", "four"}[wheel], lock_box_combination[wheel]);
    play("until global.showpuzzlebox == 2\nwait 2\nexpect absent one");
    EXPECT_EQ(digits_shown(), combination);

    enter("Puzzlebox", "prevroom=16 oldnursewalk=2 pickupbox=3 showpuzzlebox=2");
    wait(20);
    EXPECT_EQ(digits_shown(), combination);
    play("click obj_puzzleboxclosed\nwait 2");
    // Pressing the open box must take its digits off the screen too, so the row comes back empty.
    EXPECT_EQ(digits_shown(), "");
}

// Between the last wheel and the lid springing up, the open box is said in every frame, so that it is not let
// go of for what the room says meanwhile.
TEST_F(NurseStation, TheOpenBoxIsExpectedUntilItSpringsOpen) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    arrive("oldnursewalk=2 pickupbox=2 showpuzzlebox=1");
    const SpriteFrame& open = "spr_puzzleboxopen"_sprite.data().frames.front();
    game().observer = [] { ++foresight.now; };
    for (std::size_t wheel = 0; wheel < lock_box_combination.size(); ++wheel)
        turn(std::array{"one", "two", "three", "four"}[wheel], lock_box_combination[wheel]);
    // The open box must have been announced by the time the last wheel has been turned; -1 stands
    // for never.
    ASSERT_NE(foresight.last_heard(open), -1);
    while (global.showpuzzlebox != 2) {
        // At a count of 120 the last announcement must be from 119 or later, so a single skipped
        // frame is enough to fail.
        EXPECT_GE(foresight.last_heard(open), foresight.now - 1);
        wait(1);
    }
    game().observer = nullptr;
}

TEST_F(NurseStation, ABoxThatWasLeftOpenStillGivesItsPills) {
    // The box can be left open in either room, and both must give the pills at one press, with no
    // wheels or close button in the way.
    for (const char* room : {"Puzzlebox", "Vaelroom"}) {
        enter(room, "oldnursewalk=2 pickupbox=3 showpuzzlebox=2");
        play(R"(wait 20
                expect absent one
                expect absent obj_closebox
                click obj_puzzleboxclosed
                until global.haspills == 1
                until global.movable == 1
                expect absent obj_puzzleboxclosed
                expect exists obj_pillbottle)");
    }
}

TEST_F(NurseStation, TheSideboardStaysOpen) {
    arrive("");
    // A single frame after the resume is too short for the doors to swing open again, so they must
    // be placed already on their last frame.
    play("click obj_pilldrawyer\nuntil global.pillskap1 == 1\ncrash\nresume\nuntil room Puzzlebox\nwait 1");
    for (const char* door : {"obj_pilldrawyeropenleft", "obj_pilldrawyeropenright"}) {
        ASSERT_TRUE(type_named(door).exists());
        EXPECT_TRUE(type_named(door).first()->on_last_frame());
    }
}

}  // namespace
}  // namespace vael
