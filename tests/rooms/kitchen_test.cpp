#include "conversations/kitchen.h"
#include "core/story.h"
#include "support/conversation_test.h"
#include "support/foresight.h"

namespace vael {
namespace {

class Kitchen : public ConversationTest {
protected:
    void talk_to(std::string_view story, const std::string& person) {
        enter("Kitchen", story);
        play("wait 10\nclick " + person + "\nuntil global.hideall == 1");
    }

    bool is_saved(std::string_view line) { return saved().find(line) != std::string::npos; }
    bool exists(std::string_view type) { return type_named(type).exists(); }
};

bool talk_is_over() { return nobody_speaks() && screen_free(); }

// Every talk that reaches its end makes the nurse's next one shorter, and the last one is for ever.
TEST_F(Kitchen, EveryWayThroughATalkWithTheNurseEndsFreeAndMovesHerOn) {
    const struct {
        int talks;
        int ways;
    } stages[]{{0, 5}, {1, 1}, {2, 2}, {3, 2}, {4, 1}};
    for (const auto [talks, ways] : stages) {
        SCOPED_TRACE(talks);
        const std::string story = "nurse=" + std::to_string(talks);
        const auto check = [&](const std::string&) {
            EXPECT_TRUE(screen_free());
            EXPECT_EQ(global.nursetalk, std::min(talks + 1, kitchen_nurse::last_rebuff));
            EXPECT_TRUE(exists("obj_kitchennurse"));
            EXPECT_EQ(is_saved("nurse=" + std::to_string(talks + 1)), talks < kitchen_nurse::last_rebuff);
        };
        EXPECT_EQ(walk_every_branch([&] { talk_to(story, "obj_nurseclick"); }, talk_is_over, check), ways);
    }
}

// The close-up of her pills is decoded while the line that leads to it is read, not as it opens.
TEST_F(Kitchen, AnniesPillsAreExpectedWhileHerLineBeforeThemShows) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    talk_to("annie=2", "obj_annieclick");
    game().observer = [] { ++foresight.now; };
    talk_until([&] { return exists("obj_bigsleep"); }, "AAAAA");
    const SpriteFrame& pills = "spr_bigsleep"_sprite.data().frames.front();
    const auto expected = foresight.expected.find(&pills);
    ASSERT_NE(expected, foresight.expected.end());
    EXPECT_LE(expected->second, foresight.now - 10);
    game().observer = nullptr;
}

TEST_F(Kitchen, OnePressOnTheFourthTalksOpeningShowsItsSecondLineAndNothingElse) {
    talk_to("nurse=3", "obj_nurseclick");
    play("continue\nwait 2");
    ASSERT_TRUE(obj_food_nurse.exists());
    EXPECT_EQ(obj_food_nurse.first()->number(), 11);
    EXPECT_EQ(global.nursetalk, 3);
}

TEST_F(Kitchen, AnnieGivesHerPillsOnlyToWhoeverHearsHerOut) {
    int given = 0;
    const auto check = [&](const std::string& answers) {
        SCOPED_TRACE(answers);
        EXPECT_TRUE(screen_free());
        if (answers.starts_with("AAAAA")) {
            ++given;
            EXPECT_TRUE(is_saved("安眠药=1"));
            EXPECT_TRUE(exists("obj_annie_sitdown"));
        } else {
            EXPECT_EQ(global.hassleepingpills, 0);
            EXPECT_FALSE(exists("obj_annie_sitdown"));
        }
    };
    EXPECT_EQ(walk_every_branch([&] { talk_to("annie=2", "obj_annieclick"); }, talk_is_over, check), 7);
    EXPECT_EQ(given, 2);
}

// She used to look to the left for good once Vael had come in from the television room, and then nobody
// could take her pills or see her go.
TEST_F(Kitchen, AnnieMetFromTheLeftStillGetsUpAndLeaves) {
    enter("Kitchen", "annie=2 prevroom=21");
    play("until exists obj_annie_left\nclick obj_annieclick\nuntil global.hideall == 1");
    talk_until(talk_is_over);
    play(
        "until global.annie == 4\nuntil absent obj_annie_walk\nclick obj_hudpurse\nuntil holds "
        "sleepingpills");
    play("click obj_hudpurse\nwait 20\nclick obj_annieclick\nwait 60\nexpect absent obj_food_vaelgirl");
}

TEST_F(Kitchen, LeavingWhileAnnieGetsUpPutsHerOnHerRound) {
    talk_to("annie=2", "obj_annieclick");
    talk_until(talk_is_over, "AAAAAB");
    play("until global.annie == 3\nclick obj_kitchendoor\nclick obj_kitchendoor\nuntil room middlecorr");
    EXPECT_EQ(global.annie, annie_stage::first_stop);
}

TEST_F(Kitchen, JasonPlaysDeadOnlyForWhoeverPlaysAlong) {
    const auto check = [&](const std::string& answers) {
        EXPECT_TRUE(screen_free());
        EXPECT_EQ(global.jasontalk, answers == "AAA" ? 1 : 0);
    };
    EXPECT_EQ(walk_every_branch([&] { talk_to("", "obj_jason"); }, talk_is_over, check), 4);
    talk_to("jasontalk=1", "obj_jason");
    ASSERT_TRUE(obj_jason_speak.exists());
    EXPECT_EQ(obj_jason_speak.first()->number(), 4);
    talk_until(talk_is_over);
    EXPECT_EQ(global.jasontalk, 1);
}

// The guard's wish brings Gladys in, and nobody is mad in front of her. Her last line takes her whether or
// not she has finished shaking her head.
TEST_F(Kitchen, GladysRefusesTheCoffeeOneLineAPressAndLeavesThePotUnwatched) {
    enter("Kitchen", "tkaffe=1 insanemode=1");
    play("wait 2\nexpect global.insanemode == 0\nexpect global.hideall == 1\nuntil exists obj_food_nurse");
    for (const int line : {14, 15, 16, 17, 18}) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(obj_food_nurse.exists());
        EXPECT_EQ(obj_food_nurse.first()->number(), line);
        EXPECT_EQ(gladys_is_speaking(), line % 2 == 0);
        play("continue\nwait 2");
    }
    play("expect exists obj_gladys_walkKitchen\nuntil global.tkaffe == 2\nexpect global.hideall == 0");
    EXPECT_TRUE(is_saved("tkaffe=2"));
    EXPECT_TRUE(exists("obj_kitchennurse"));
    play("wait 10\nclick obj_kitchkan\nuntil holds coffee\nexpect absent obj_kitchminkop");
    // With the cup gone the table has nothing more to say.
    play("until global.message == 0\nclick obj_kitchkan\nwait 60\nexpect global.message == 0");
}

TEST_F(Kitchen, TheBunIsTakenOnceAndOnlyInTheSaneWorld) {
    enter("Kitchen", "insanemode=1 haspills=1");
    play(
        "wait 10\nexpect absent obj_tab2\nexpect absent obj_tabledonut\nclick obj_pillbottle\nuntil "
        "global.insanemode == 0");
    play(
        "wait 20\nclick obj_tab2\nuntil holds donut\nwait 20\nclick obj_hudpurse\nwait 20\nexpect absent "
        "obj_tabledonut");
    play("click obj_tab2\nuntil global.message == 270");
}

}  // namespace
}  // namespace vael
