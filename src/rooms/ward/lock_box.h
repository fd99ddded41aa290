#pragma once

// The tin with Vael's pills in it. It can be opened in the nurse station, in her own room and in Phil's.

#include <array>

#include "core/story.h"

namespace vael {

// One digit for each wheel: moths, keys, candles, spoons. The nurse's note shows that many of each.
inline constexpr std::array lock_box_combination{5, 3, 2, 4};

// For the controllers of those rooms, every frame: shows the box or puts it away, as the story has it.
void keep_lock_box();

// While it is, the controller holds the scene lock.
inline bool lock_box_up() {
    return global.showpuzzlebox == lock_box::shown || global.showpuzzlebox == lock_box::solved;
}

}  // namespace vael
