/*
 * Plays the scene in the doctor's office through the real game and checks where it leads, which
 * lines are spoken and how many frames its steps take. The fixture's helpers are stages that build
 * on one another: start the scene, talk until she is up, take the gift, read the letter, talk on
 * until the pill is there. Tests stop at the stage they need and then read the doctor's line
 * number, the globals or the frame counter.
 */
#include "rooms/staff/intro_office.h"

#include <set>

#include "core/fades.h"
#include "core/items.h"
#include "core/story.h"
#include "dialogue/conversation.h"
#include "engine/engine.h"
#include "hud/inventory.h"
#include "support/conversation_test.h"

namespace vael {
namespace {

// Gives 0 while the doctor has no line up, so a test can tell silence from speech by the number
// alone.
int doctors_line() { return obj_intro_docdialog.exists() ? obj_intro_docdialog.first()->number() : 0; }

class IntroOffice : public ConversationTest {
protected:
    void begin() { enter("Officeintro", "firstplay=0 superbeat=0"); }
    void get_up() {
        talk_until([] { return heroine.exists(); });
    }
    void take_gift() { play("click obj_gracegift\ncontinue\nuntil exists obj_hudpurse\nwait 30"); }
    // The wait matters: a press straight after opening leaves the letter up, and only a later one
    // closes it.
    void read_letter() { play("examine graceletter\nwait 30\nclick 427 240"); }
    void reach_the_pill() {
        begin();
        get_up();
        take_gift();
        read_letter();
        talk_until([] { return obj_nursepill.exists(); });
    }

    // Counts from the frame of the call, so calls in a row measure successive gaps: 120 and then
    // 20 puts the second event 140 frames after the start.
    std::int64_t frames_until(const std::function<bool()>& condition) {
        const std::int64_t start = game().world().frame();
        game().until(condition, "the next moment of the scene");
        return game().world().frame() - start;
    }
};

TEST_F(IntroOffice, EveryBranchReachesTheFilmAndEveryLineIsHeard) {
    // Holds script lines, not their showings, so a line that several branches share counts once.
    std::set<const Line*> heard;
    const auto start = [&] {
        // `over` also plays her errands when it is asked, because the silence between two talks is
        // not the end; only the long fade is.
        begin();
        game().observer = [&] { line_parent.each([&](SpokenLine& line) { heard.insert(&line.script()); }); };
    };
    // Between the talks she has errands.
    const auto over = [&] {
        if (screen_free() && heroine.exists() && type_named("obj_gracegift").exists()) {
            take_gift();
            read_letter();
        }
        if (doctors_line() == 24 && global.clicked == 0) play("click obj_nursepill");
        return obj_longfadein.exists();
    };
    const auto check = [&](const std::string&) {
        play("until room Cut_Gorrow");
        EXPECT_EQ(global.insanemode, world_mode::sane);
        EXPECT_EQ(global.graceletter, grace_letter::confiscated);
    };
    EXPECT_EQ(walk_every_branch(start, over, check), 128);

    // The branches never press the door, so its three rebukes go unheard here and are added to the
    // count.
    const std::size_t rebukes_at_the_door = 3;
    EXPECT_EQ(heard.size() + rebukes_at_the_door, Conversation::of(obj_intro_docdialog).lines().size());
}

TEST_F(IntroOffice, ARestlessPlayerCannotGetStuck) {
    const std::vector<Point> places{{232, 458}, {610, 458}, {380, 235}, {560, 160}, {50, 385}, {515, 174}};
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        begin();
        // Seeded with the round, so the round number in a failure's trace names the dice it used.
        Dice dice(round);
        const auto below = [&](std::size_t bound) { return dice.next() % bound; };
        for (int clicks = 0; !obj_longfadein.exists(); ++clicks) {
            // Turns a scene that no longer moves on into a failure instead of an endless loop.
            ASSERT_LT(clicks, 5000);
            const Point anywhere{100.0 + below(750), 1.0 * below(480)};
            game().click(below(2) ? places[below(places.size())] : anywhere);
            wait(static_cast<int>(below(12)));
            if (inventory_open() && below(4) == 0) play("wait 10\nexamine graceletter");
        }
    }
}

TEST_F(IntroOffice, TheDoorEarnsThreeRebukesInTurnAndNothingTakesAPressMeanwhile) {
    begin();
    get_up();
    // The fourth press brings 30 again: the rebukes go round.
    for (const int rebuke : {30, 31, 32, 30}) {
        play("click obj_introofficedoor\nuntil exists obj_intro_docdialog\nclick obj_gracegift");
        EXPECT_EQ(doctors_line(), rebuke);
        play("expect global.clicked == 0\ncontinue\nwait 2");
    }
}

TEST_F(IntroOffice, TheSceneWaitsUntilSheHasReadTheLetter) {
    begin();
    get_up();
    take_gift();
    const Point spot = heroine_spot();
    play("click 300 350\nwait 600");
    EXPECT_EQ(doctors_line(), 18);
    play("click obj_hudpurse\nwait 30\nclick obj_hudpurse\nwait 30\nclick 300 350\nwait 100");
    EXPECT_EQ(doctors_line(), 0);
    EXPECT_EQ(heroine_spot(), spot);

    play("examine graceletter\nclick 427 240\nexpect exists obj_gracebigletter\nwait 30\nclick 427 240");
    EXPECT_EQ(doctors_line(), 19);
}

TEST_F(IntroOffice, QuittingAfterTheLetterAndPlayingAgainGivesOneLetter) {
    reach_the_pill();
    // After resuming she gets up and takes the gift a second time, so a letter kept from before
    // would make the count 2.
    play("crash\nresume");
    get_up();
    take_gift();
    play("click obj_hudpurse\nwait 30");
    EXPECT_EQ(std::ranges::count(*inv.first()->invslot, item_graceletter), 1);
}

TEST_F(IntroOffice, TheDoctorRemindsHerUntilSheTakesThePill) {
    reach_the_pill();
    EXPECT_EQ(frames_until([] { return doctors_line() == 24; }), 119);  // the press was a frame ago
    EXPECT_EQ(frames_until(nobody_speaks), 198);
    // Counted from the end of the last reminder, so one starts 198 + 401 = 599 frames after the
    // other.
    EXPECT_EQ(frames_until([] { return doctors_line() == 24; }), 401);
    play("click obj_nursepill\nuntil exists obj_introvael_pills\nexpect absent obj_intro_docdialog");
    frames_until([] { return doctors_line() != 0; });
    EXPECT_EQ(doctors_line(), 26);
}

TEST_F(IntroOffice, TheVisionKeepsItsTimeWhateverIsPressed) {
    reach_the_pill();
    play("wait 10\nclick obj_nursepill\nuntil exists obj_intro_vaeldialog");
    game().point_at({300, 350});
    // Down for two frames and up for two, which makes a new press every fourth frame throughout
    // the vision.
    game().observer = [&] { game().world().input.set_button(Button::left, game().world().frame() % 4 < 2); };
    const auto until_there_is = [&](std::string_view name) {
        return frames_until([&] { return type_named(name).exists(); });
    };
    EXPECT_EQ(frames_until(is_insane), 120);
    EXPECT_TRUE(nobody_speaks());
    EXPECT_EQ(until_there_is("obj_intromeat"), 20);
    EXPECT_FALSE(doctor_at_desk.exists());
    EXPECT_EQ(until_there_is("obj_firstumbraever"), 63);
    EXPECT_EQ(until_there_is("obj_introvael_faint"), 40);
    EXPECT_EQ(frames_until(is_sane), 50);
    EXPECT_EQ(until_there_is("obj_intro_docdialog"), 29);
    EXPECT_EQ(heroine.first()->position(), (Point{510, 300}));
}

}  // namespace
}  // namespace vael
