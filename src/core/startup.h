#pragma once

#include "engine/room.h"

namespace vael {

// Where the program starts, once the save file is open.
extern const Room ini_room;

// Sets `global.xres` and `global.yres` by `global.hdmode`. A preset that there is not leaves them as they
// are.
void apply_resolution_preset();

}  // namespace vael
