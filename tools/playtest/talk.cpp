/*
 * Plays the player's part in a conversation. Both actions run frames until the first button or
 * marker reports itself ready, and then press at its position, converted from room to screen
 * coordinates.
 */
#include "playtest/talk.h"

#include "dialogue/continue_marker.h"

namespace vael {

bool choice_waiting() { return button_parent.exists() && button_parent.first()->ready(); }

bool marker_waiting() { return continue_parent.exists() && continue_parent.first()->ready(); }

void answer(Playthrough& game, Side side) {
    game.until(choice_waiting, "a choice");
    button_parent.each([&](const ChoiceButton& button) {
        if (button.record().side == side) game.point_at(button.position() - view());
    });
    // Gives the button a frame under the pointer before the press.
    game.wait(1);
    game.tap(Button::left);
}

void press_continue(Playthrough& game) {
    game.until(marker_waiting, "the continue marker");
    game.click(continue_parent.first()->position() - view());
}

}  // namespace vael
