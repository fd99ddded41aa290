#include "hud/exit_arrows.h"
#include "hud/pill_bottle.h"
#include "hud/purse.h"
#include "support/hud_test.h"

namespace vael {
namespace {

using HudPieces = HudTest;

TEST_F(HudPieces, SlideOffForASceneAndBackToWhereTheyWere) {
    carry({}, "haspills=1");
    const Type* const pieces[]{&obj_hudpurse, &obj_pillbottle, &obj_eye_left, &obj_eye_right};
    for (const Type* piece : pieces) {
        SCOPED_TRACE(piece->name());
        const double rest = piece->first()->x;
        global.dialog = dialog_state::open;
        wait(21);
        global.dialog = dialog_state::closed;
        global.hideall = 1;
        for (int frame = 0; frame < 10; ++frame) {
            wait(1);
            EXPECT_FALSE(piece->first()->box().overlaps(screen));
        }
        global.hideall = 0;
        wait(12);
        EXPECT_NEAR(piece->first()->x, rest, 8);
    }
}

TEST_F(HudPieces, ThePurseIsDeafWhenHiddenOrDuringAScene) {
    carry({});
    obj_hudpurse.set(&Instance::alpha, 0);
    play("click obj_hudpurse\nexpect global.hideinv == 1");
    obj_hudpurse.set(&Instance::alpha, 1);
    global.hideall = 1;
    play("click 30 400\nexpect global.hideinv == 1");
}

TEST_F(HudPieces, AnArrowTakesNoPressInTheFirstTenFrames) {
    const Room next_door{"Puzzlebox"};
    carry({});
    play("click obj_eye_left\nexpect absent obj_exitloader\nwait 5\nhover obj_eye_left");
    game().world().input.set_button(Button::left, true);
    play("wait 1\nexpect exists obj_exitloader");
}

TEST_F(HudPieces, APillTakes50To70FramesAndTheWayBackNone) {
    carry({});
    play("expect absent obj_pillbottle");

    carry({}, "haspills=1");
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
