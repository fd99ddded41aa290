#pragma once

#include "engine/platform.h"
#include "engine/room.h"

namespace vael {

// Where the program starts, once the save file is open.
extern const Room ini_room;

// Before the game begins, once the save file is open: the window takes its size from the settings, and the
// loading room's background is decoded while the rest of the program opens.
void open_window_ahead(Display& display);

// Sets `global.xres` and `global.yres` by `global.hdmode`. A preset that there is not leaves them as they
// are.
void apply_resolution_preset();

}  // namespace vael
