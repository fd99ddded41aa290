#include <gtest/gtest.h>

#include "core/language.h"
#include "core/story.h"
#include "dialogue/conversation.h"
#include "engine/engine.h"
#include "rooms/underground/reception.h"
#include "support/game_test.h"

namespace vael {
namespace {

class Underground : public GameTest {};

// Shut in the frame after it opened, before its dimmer exists.
TEST_F(Underground, ACloseUpShutAtOnceGivesTheRoomBack) {
    for (const char* room : {"stadrum", "operations"}) {
        SCOPED_TRACE(room);
        enter(room, "venty=1 stadbox=3 celldoor=3");
        const bool closet = std::string_view{room} == "stadrum";
        play(closet ? "wait 10\nclick obj_lowboxop" : "wait 10\nclick obj_robchart");
        const Type& close_up = type_named(closet ? "obj_bigstadbox" : "obj_robertchar");
        game().until([&] { return close_up.exists(); }, "the close-up");
        const Instance* cross = type_named(closet ? "obj_stadclose" : "obj_opclose").first();
        ASSERT_NE(cross, nullptr);
        game().point_at(click_point(*cross).value());
        game().tap(Button::left);
        game().until([] { return global.focus == focus_state::none; }, "the room given back", 90);
        wait(30);
        EXPECT_TRUE(screen_free());
        EXPECT_EQ(global.movable, 1);
    }
}

// A press on something that will not have her yet must not let the same press walk her off its spot.
TEST_F(Underground, ARefusedPressStillKeepsHerOnTheSpot) {
    enter("reception", "keyreturn=1 haspills=1 insanemode=1");
    play("wait 10\nclick room 300 360\nuntil player_parent.xv == 300\nwait 5");
    ASSERT_EQ(global.insanemode, 1);
    play("click obj_resbyra\nwait 30\nexpect player_parent.xv == 300\nexpect player_parent.yv == 360");
}

// The keypad's nine keys stand in one grid, clear of its case's frame, and a press on the middle of each key
// types that key's digit.
TEST_F(Underground, TheKeypadsKeysStandInOneGridInsideItsCase) {
    const auto open_keypad = [&] {
        enter("reception", "keyreturn=4 larm=0");
        play("wait 20\nclick obj_alarm\nuntil exists obj_biglarm\nwait 5");
    };
    const auto key = [](int digit) -> const Instance& {
        return *type_named("obj_lb" + std::to_string(digit)).first();
    };
    open_keypad();
    const Rect panel = type_named("obj_biglarm").first()->box();
    constexpr double frame = 12;
    for (int digit = 1; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        const Rect box = key(digit).box();
        EXPECT_GT(box.left, panel.left + frame);
        EXPECT_LT(box.right(), panel.right() - frame);
        EXPECT_GT(box.top, panel.top + frame);
        EXPECT_LT(box.bottom(), panel.bottom() - frame);
        const int column = (digit - 1) % 3;
        const int row = (digit - 1) / 3;
        EXPECT_DOUBLE_EQ(key(digit).x, key(1 + column).x);
        EXPECT_DOUBLE_EQ(key(digit).y, key(1 + 3 * row).y);
        EXPECT_DOUBLE_EQ(key(digit).x - key(1 + 3 * row).x, column * (key(2).x - key(1).x));
        EXPECT_DOUBLE_EQ(key(digit).y - key(1 + column).y, row * (key(4).y - key(1).y));
        for (int other = digit + 1; other <= 9; ++other)
            EXPECT_FALSE(box.overlaps(key(other).box())) << other;
    }
    for (const bool right : {false, true}) {
        open_keypad();
        for (const int digit : alarm_code) {
            game().point_at(key(right ? digit : digit % 9 + 1).box().centre());
            game().tap(Button::left);
        }
        wait(2);
        EXPECT_EQ(global.larm, right ? alarm_state::code_entered : alarm_state::armed) << right;
    }
}

// The nurse's call and her line at the key board leave the alarm box on the wall beside her in sight, and
// the continue marker too, in every language.
TEST_F(Underground, TheNursesBubblesLeaveTheAlarmBoxClear) {
    enter("reception", "keyreturn=1");
    play("wait 5");
    const Rect alarm = type_named("obj_alarm").first()->box();
    const Manner& manner = obj_recnurse_speak.record();
    const Conversation& call = Conversation::of(obj_recnurse_speak);
    for (const Language language : languages) {
        for (int number = 1; number <= 8; ++number) {
            SCOPED_TRACE(std::string{language_key(language)} + " line " + std::to_string(number));
            const std::string_view text = manner.texts.find(number, language).value_or("");
            const Bubble bubble =
                lay_out_bubble(manner, text, call.place_of(obj_recnurse_speak(number)), {440});
            EXPECT_FALSE(bubble.drawn_paper().overlaps(alarm)) << bubble.drawn_paper().right();
            EXPECT_FALSE("spr_quitdialog"_sprite.box().moved(bubble.marker_place()).overlaps(alarm));
            EXPECT_GE(bubble.box().left, 60) << "hangs over the black";
        }
    }
}

// Every new desk pose is a new look at her: the thoughts on her begin again.
TEST_F(Underground, TheNursesThoughtsStartAgainWithHerNextPose) {
    enter("reception", "keyreturn=1");
    play("wait 20\nuntil exists obj_nurse_work1\nclick obj_nurse_deskclick\nexpect global.message == 173");
    play("wait 3\nclick obj_nurse_deskclick\nexpect global.message == 174");
    play("until exists obj_nurse_work2\nwait 2\nclick obj_nurse_deskclick\nexpect global.message == 173");
}

// What she thinks of the desk begins again at every visit.
TEST_F(Underground, TheDesksThoughtsStartAgainAtEveryVisit) {
    enter("reception", "keyreturn=1");
    play("wait 20\nclick obj_receptclick\nexpect global.message == 169\nwait 3");
    play(
        "click obj_receptop\nuntil room operations\nwait 20\nclick obj_receptdoory\nuntil room "
        "reception\nwait 20");
    play("click obj_receptclick\nexpect global.message == 169");
}

// The twins' room: the word on the wall is named under the pointer in either world, but it answers only
// where it can be seen.
TEST_F(Underground, TheHiddenWordIsNamedButDoesNotAnswer) {
    enter("optwin", "prevroom=11");
    play("wait 10\nhover obj_twinrom_scrawl\nwait 2\nexpect global.item == 1");
    play("click obj_twinrom_scrawl\nwait 2\nexpect global.hidetext != 87");
}

// The key at the cellar door once it has turned there: she stands and waits with it, nothing is said, and
// the click stays until the marker gives it up.
TEST_F(Underground, TheKeyAtAnOpenedCellarDoorGetsNoAnswer) {
    for (const char* door : {"celldoor=1", "celldoor=3"}) {
        SCOPED_TRACE(door);
        enter("trapporna", std::string{door} + " invslot0=31 cellarkey=2 prevroom=19");
        play("wait 10\nuse cellarkey obj_trappdoor\nuntil player_parent.xv == 368\nwait 3");
        EXPECT_EQ(global.clicked, 1);
        EXPECT_EQ(global.hideall, 0);
        EXPECT_EQ(global.celldoor, std::string_view{door} == "celldoor=1" ? 1 : 3);
    }
}

// The chart reads the world at every press: while it turns, she has nothing to say about it.
TEST_F(Underground, ThePatientChartIsSilentWhileTheWorldTurns) {
    enter("operations", "prevroom=24");
    play("wait 10\nclick obj_robchart\nuntil exists obj_robertchar\nwait 15");
    global.insanemode = world_mode::switching;
    play("click obj_robertchar\nwait 2\nexpect global.hidetext == 0");
    global.insanemode = world_mode::sane;
    play("click obj_robertchar\nwait 2\nexpect global.hidetext == 31");
}

// The rack over the cot is nothing to name until the first skull has come down from it.
TEST_F(Underground, TheSkullsAreNamedOnlyOnceTheyHaveLanded) {
    enter("stadrum", "venty=1 stadbox=3 celldoor=3 insanemode=1");
    play("wait 5\nhover obj_stadheads\nwait 2\nexpect global.item == 0");
    play(
        "until exists obj_head1\nwait 12\nhover 200 100\nwait 1\nhover obj_stadheads\nwait 2\nexpect "
        "global.item == 108");
}

}  // namespace
}  // namespace vael
