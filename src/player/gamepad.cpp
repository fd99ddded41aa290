/*
 * While `global.gp` is 1, passes presses and releases of `pad_1` to an item under the pointer.
 */
#include "player/gamepad.h"

#include "core/global.h"
#include "engine/input.h"

namespace vael {

void scrController(Instance& item) {
    if (global.gp != 1 || !item.under_pointer()) return;
    if (input().pressed(Button::pad_1)) item.press();
    if (input().released(Button::pad_1)) item.release();
}

}  // namespace vael
