/*
 * Drives the purse, the pill bottle and the exit arrows with scripted clicks and raw button
 * presses, then reads their positions, the globals and the instances that appear. Each test first
 * puts the game into a known state with carry or enter, and the frames it waits are counted from
 * there.
 */
#include "hud/exit_arrows.h"
#include "hud/pill_bottle.h"
#include "hud/purse.h"
#include "support/hud_test.h"

namespace vael {
namespace {

using HudPieces = HudTest;

TEST_F(HudPieces, SlideOffForAChoiceOrACloseUpAndBackToWhereTheyWere) {
    carry({}, "haspills=1");
    const Type* const pieces[]{&obj_hudpurse, &obj_pillbottle, &obj_eye_left, &obj_eye_right};
    for (const Type* piece : pieces) {
        SCOPED_TRACE(piece->name());
        const double rest = piece->first()->x;
        global.dialog = dialog_state::open;
        wait(21);
        global.dialog = dialog_state::closed;
        // No frame passes between the closing dialog and the opening focus, so the pieces must
        // stay out of sight while one reason to hide replaces the other.
        global.focus = focus_state::open;
        for (int frame = 0; frame < 10; ++frame) {
            wait(1);
            EXPECT_FALSE(piece->first()->box().overlaps(screen));
        }
        global.focus = focus_state::none;
        wait(12);
        EXPECT_NEAR(piece->first()->x, rest, 8);
    }
}

TEST_F(HudPieces, ThePurseIsDeafWhenHiddenOrDuringAScene) {
    carry({});
    obj_hudpurse.set(&Instance::alpha, 0);
    play("click obj_hudpurse\nexpect global.hideinv == 1");
    obj_hudpurse.set(&Instance::alpha, 1);
    play("hover obj_hudpurse");
    global.hideall = 1;
    // The pointer already rests on the purse, so it is hideall that must keep this press from
    // opening it.
    game().world().input.set_button(Button::left, true);
    play("wait 1\nexpect global.hideinv == 1");
}

TEST_F(HudPieces, AnArrowTakesNoPressInTheFirstTenFrames) {
    enter("Vaelroom");
    play("click obj_eye_left\nexpect absent obj_exitloader\nwait 5\nhover obj_eye_left");
    game().world().input.set_button(Button::left, true);
    play("wait 1\nexpect exists obj_exitloader");
}

TEST_F(HudPieces, APillTakes50To70FramesAndTheWayBackNone) {
    carry({});
    play("expect absent obj_pillbottle");

    carry({}, "haspills=1");
    // After 45 frames insanemode is still -1; 21 more make 66, within the 50 to 70, and it is 1.
    // The presses back, to 0 and then to -1, show at once.
    play(R"(
        click obj_pillbottle
        click obj_pillbottle  # A second press starts nothing.
        wait 45
        expect global.insanemode == -1
        wait 21
        expect global.insanemode == 1
        expect exists obj_vibrate
        expect exists obj_redeffect
        expect exists ch1_redrum
        wait 15
        click obj_pillbottle
        expect global.insanemode == 0
        expect exists obj_bloodfx
        expect absent obj_redeffect
        click obj_pillbottle
        expect global.insanemode == -1
    )");
}

}  // namespace
}  // namespace vael
