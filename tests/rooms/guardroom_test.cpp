#include "conversations/guard.h"

#include <gmock/gmock.h>

#include "core/global.h"
#include "core/story.h"
#include "engine/engine.h"
#include "support/conversation_test.h"
#include "support/foresight.h"

namespace vael {
namespace {

using testing::HasSubstr;

class GuardRoom : public ConversationTest {
protected:
    void arrive(std::string_view story = "") {
        enter("guardroom", std::string{"prevroom=10 "} + std::string{story});
        wait(10);
    }

    void expect_she_can_walk() {
        play("wait 10\nclick 600 376\nuntil player_parent.xv == 600");
        EXPECT_TRUE(screen_free());
    }

    static bool idle() { return type_named("guard_idle").exists(); }
};

// Every way through each of his talks ends with the screen hers again, and with his story where it belongs.
TEST_F(GuardRoom, EveryTalkEndsWithHerFreeAndHimWhereTheStoryPutsHim) {
    struct Talk {
        std::string_view name;
        std::string_view story;
        std::string_view start;
        int ways;
        std::function<void(const std::string& answers)> check;
    };
    const std::vector<Talk> talks{
        {"the first visit", "", "click obj_guardclick\nuntil exists obj_guard_vael", 3,
         [](const std::string&) { EXPECT_EQ(global.guardtalk, guard_stage::met); }},
        {"the first look at the keys", "", "click obj_guardkeysmall\nuntil exists obj_guard_speak", 5,
         [](const std::string& answers) {
             EXPECT_EQ(global.smallkeytalk, 1);
             // Only the talk that goes on to his rules counts as a meeting.
             EXPECT_EQ(global.guardtalk, answers[0] == 'B' ? guard_stage::met : guard_stage::not_met)
                 << answers;
         }},
        {"the bun", "guard=1 smallkeytalk=1 invslot0=20 hasdonut=2",
         "use poisondonut obj_guardclick\nuntil global.dialog == 3", 8,
         [this](const std::string& answers) {
             const bool eaten = answers.substr(1) == "BB";
             EXPECT_EQ(global.guardtalk, eaten ? guard_stage::eating : guard_stage::wants_coffee) << answers;
             EXPECT_EQ(global.tkaffe, eaten ? coffee_errand::none : coffee_errand::wanted) << answers;
             EXPECT_THAT(saved(), HasSubstr(eaten ? "hasdonut=5" : "tkaffe=1")) << answers;
         }},
        {"the grabber", "guard=1 smallkeytalk=1 invslot0=14 grabber=2",
         "use grabber obj_guardkeysmall\nuntil exists obj_keygrabcloseup\nwait 61\nclick 400 200\n"
         "until exists obj_guard_speak",
         4,
         [](const std::string&) {
             EXPECT_EQ(global.guardtalk, guard_stage::has_grabber);
             EXPECT_EQ(global.grabber, pickup_flag::given_up);
         }},
        {"a later visit", "guard=3", "click obj_guardclick\nuntil exists obj_guard_speak", 1,
         [](const std::string&) { EXPECT_EQ(global.guardtalk, guard_stage::has_grabber); }},
        {"the office door", "guard=6 officedoor=1", "click obj_officedoar\nuntil exists obj_guard_speak", 1,
         [](const std::string&) { EXPECT_EQ(global.guardtalk, guard_stage::wants_coffee); }},
    };
    for (const Talk& talk : talks) {
        SCOPED_TRACE(talk.name);
        const auto start = [&] {
            arrive(talk.story);
            play(talk.start);
        };
        const auto check = [&](const std::string& answers) {
            talk.check(answers);
            expect_she_can_walk();
            // Whatever he did, he is back at his paper, or at his bun.
            play("wait 200");
            EXPECT_TRUE(idle() || type_named("obj_guard_eats").exists() ||
                        type_named("obj_guard_sleep").exists())
                << answers;
        };
        // The bun's choices come with nothing said, so a silence alone is no end.
        const auto over = [] { return nobody_speaks() && screen_free(); };
        EXPECT_EQ(walk_every_branch(start, over, check), talk.ways);
    }
}

TEST_F(GuardRoom, TheBunAtTheWrongTimeStaysInHerHand) {
    // Before they have met, and once he only wants coffee.
    for (const auto& [story, answer] : {std::pair{"", "until global.message == 423"},
                                        std::pair{"guard=6", "until exists obj_guard_speak"}}) {
        arrive(std::string{"invslot0=20 hasdonut=2 "} + story);
        play(std::string{"use poisondonut obj_guardclick\n"} + answer);
        EXPECT_NE(global.dialog, dialog_state::open);
        play("wait 120\nexpect holds poisondonut");
    }
}

// Coffee held out while he eats would find him with no chair to get out of; he does not take it.
TEST_F(GuardRoom, CoffeeWhileHeEatsIsRefused) {
    arrive("guard=1 smallkeytalk=1 invslot0=20 hasdonut=2 invslot1=30 kaffe=2 tkaffe=2");
    play(
        "use poisondonut obj_guardclick\nanswer A\nanswer B\nanswer B\ncontinue\nuntil exists "
        "obj_guard_eats");
    play("wait 20\nuse coffee obj_guardclick\nwait 60");
    EXPECT_FALSE(type_named("obj_guard_vael").exists());
    EXPECT_FALSE(type_named("obj_spilltkaffe").exists());
    EXPECT_EQ(global.kaffe, pickup_flag::held);
    play("until exists obj_guard_sleep");
    EXPECT_EQ(global.guardtalk, guard_stage::asleep);
}

TEST_F(GuardRoom, LeavingWhileHeEatsFindsHimAsleepOnTheNextVisit) {
    arrive("guard=4 smallkeytalk=1");
    EXPECT_TRUE(idle());
    play("click obj_passage\nuntil room entryhall");
    EXPECT_THAT(saved(), HasSubstr("guard=-4"));
    play(
        "wait 20\nclick obj_entrypass\nuntil room guardroom\nwait 2\nexpect exists obj_guard_sleep\nexpect "
        "absent obj_guardclick");
}

// A pill between her arrival at the keys and the scene's lock must not leave the screen locked for good.
TEST_F(GuardRoom, APillAtTheKeysPutsTheFirstLookOff) {
    arrive("haspills=1");
    play("click obj_guardkeysmall\nuntil global.clicked == 0\nclick obj_pillbottle\nwait 40");
    EXPECT_EQ(global.smallkeytalk, 0);
    EXPECT_EQ(global.hideall, 0);
    play(
        "until global.insanemode == 1\nwait 30\nclick obj_pillbottle\nuntil global.insanemode == 0\nwait 30");
    play("click obj_guardkeysmall\nuntil exists obj_guard_speak\nexpect global.smallkeytalk == 1");
}

TEST_F(GuardRoom, TheOfficeKeyOnlyComesOffTheBoardWhileHeIsNotLooking) {
    for (const auto& [guard, caught] : {std::pair{"guard=1", true}, std::pair{"guard=-4", false},
                                        std::pair{"guard=5", false}, std::pair{"guard=4", false}}) {
        SCOPED_TRACE(guard);
        arrive(std::string{guard} + " smallkeytalk=1 invslot0=14 grabber=2");
        play("use grabber obj_guardkeysmall\nwait 80");
        EXPECT_EQ(type_named("obj_keygrabcloseup").exists(), caught);
        EXPECT_EQ(global.officekey, caught ? office_key::on_board : office_key::held);
    }
}

// Each of the things made for reaching, short of the grabber, says what it lacks, watched or not.
TEST_F(GuardRoom, HalfAGrabberSaysWhatItLacks) {
    for (const auto& [item, row] : {std::pair{8, 430}, std::pair{10, 427}, std::pair{12, 428},
                                    std::pair{13, 431}, std::pair{17, 429}}) {
        arrive("guard=-4 smallkeytalk=1 invslot0=" + std::to_string(item));
        play("use " + std::to_string(item) + " obj_guardkeysmall\nuntil global.message == " +
             std::to_string(row) + "\nexpect global.use == 0");
    }
}

TEST_F(GuardRoom, TheDoorWarnsWhileHeIsAtHisPostAndLeadsOnOnceHeIsNot) {
    arrive("guard=4 officedoor=1 smallkeytalk=1");
    play("click obj_officedoar\nuntil exists obj_guard_speak\ncontinue\nuntil global.hideall == 0");
    arrive("guard=-4 officedoor=0 smallkeytalk=1");
    play("click obj_officedoar\nuntil global.message == 318");
    arrive("guard=5 officedoor=1 smallkeytalk=1 kaffe=6");
    play("click obj_officedoar\nwait 100");
    EXPECT_FALSE(type_named("obj_guard_speak").exists());
}

// In the other world his chair is empty: his paper neither shows nor rustles, and he is back at it on return.
TEST_F(GuardRoom, TheInsaneWorldStillsHisPaper) {
    for (const char* story : {"guard=1 insanemode=1 haspills=1", "guard=5 insanemode=1 haspills=1"}) {
        SCOPED_TRACE(story);
        arrive(story);
        for (int frame = 0; frame < 400; ++frame) {
            wait(1);
            ASSERT_FALSE("snd_newsread"_sound.playing()) << frame;
        }
        EXPECT_FALSE(idle());
        EXPECT_FALSE(type_named("obj_guard_paperdown").exists());
        play("click obj_pillbottle\nuntil global.insanemode == 0\nwait 2");
        // At his post he reads again; gone, he has left one paper on the floor, not a second.
        EXPECT_EQ(idle(), global.guardtalk == guard_stage::met);
        EXPECT_EQ(type_named("obj_guard_paperdown").all().size(),
                  global.guardtalk == guard_stage::gone ? 1U : 0U);
    }
}

// The door in his room takes its own key and tells the hook it is none; any other key just does not fit.
TEST_F(GuardRoom, TheOfficeDoorTakesItsKeyRefusesTheHookAndIgnoresTheCellarKey) {
    arrive("guard=-4 smallkeytalk=1 invslot0=10 invslot1=31 cellarkey=2");
    play("use hook obj_officedoar\nuntil global.message == 424\nexpect global.use == 0\nwait 130");
    play("use cellarkey obj_officedoar\nwait 40");
    EXPECT_NE(global.message, 425);
    EXPECT_EQ(global.officedoor, office_door::locked);
    play("expect holds cellarkey");
}

TEST_F(GuardRoom, TheInsaneRoomHasACloudOfFliesAndNoMosquito) {
    arrive("guard=1 insanemode=1 haspills=1");
    EXPECT_EQ(type_named("obj_flies").all().size(), 20U);
    EXPECT_FALSE(type_named("obj_mosquito").exists());
    play("click obj_pillbottle\nuntil global.insanemode == 0\nwait 2\nexpect absent obj_flies");
}

// While the visitor list fades away the room takes no press yet: not even a double click on a way out.
TEST_F(GuardRoom, TheVisitorListHoldsTheRoomUntilItHasGone) {
    for (const char* way_out : {"obj_passage", "obj_corrdownguard", "obj_chalkboard"}) {
        SCOPED_TRACE(way_out);
        arrive("guard=1 smallkeytalk=1");
        play("click obj_docjournal\nuntil exists obj_docdoc\nwait 20\nclick obj_docdocclose\nwait 1");
        ASSERT_NE(global.focus, 0);
        play(std::string{"click "} + way_out + "\nclick " + way_out + "\nwait 60\nexpect room guardroom");
        EXPECT_FALSE(type_named("obj_exitloader").exists());
        EXPECT_NE(global.message, 312);
    }
}

TEST_F(GuardRoom, TheDesksThirdLookGoesWithTheCoffee) {
    for (const auto& [kaffe, rows] : {std::pair{"kaffe=0", std::vector{339, 340, 341, 339}},
                                      std::pair{"kaffe=6", std::vector{339, 340, 339}}}) {
        arrive(std::string{"guard=5 "} + kaffe);
        for (const int row : rows)
            play("wait 130\nclick obj_guarddesk\nuntil global.message == " + std::to_string(row));
    }
}

// The spilt coffee is decoded while her line before it is read, not as it opens.
TEST_F(GuardRoom, TheSpiltCoffeeIsExpectedWhileHerLineBeforeItShows) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    arrive("guard=6 tkaffe=2 kaffe=2 invslot0=30 smallkeytalk=1");
    play("use coffee obj_guardclick\nuntil exists obj_guard_vael");
    game().observer = [] { ++foresight.now; };
    play("wait 30\ncontinue\nuntil exists obj_spilltkaffe");
    const SpriteFrame& spill = "spr_spilltkaffe"_sprite.data().frames.front();
    const auto expected = foresight.expected.find(&spill);
    ASSERT_NE(expected, foresight.expected.end());
    EXPECT_LE(expected->second, foresight.now - 20);
    game().observer = nullptr;
}

}  // namespace
}  // namespace vael
