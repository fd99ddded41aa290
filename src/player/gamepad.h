#pragma once

#include "engine/instance.h"

namespace vael {

// Called from a menu item's step: while the gamepad mode is on, the first face button stands in for the left
// mouse button. Only the save file turns the mode on, and game rooms hold it off.
void scrController(Instance& item);

}  // namespace vael
