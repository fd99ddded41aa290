#pragma once

#include "core/story.h"

// What the purse, the pill bottle and the exit arrows have in common. A room hides one of them by setting its
// alpha to 0: it then takes no presses, but goes on sliding.

namespace vael {

// They slide off the screen for the choice window, a close-up and a scene.
inline bool hud_sent_away() {
    return global.dialog == dialog_state::opening || global.dialog == dialog_state::open ||
           global.focus == focus_state::open || global.hideall == 1;
}

inline bool hud_may_return() {
    return global.dialog == dialog_state::closed || global.dialog == dialog_state::closing;
}

}  // namespace vael
