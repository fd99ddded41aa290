#pragma once

#include "engine/instance.h"

namespace vael {

// For the step of a thing that answers the gamepad: while the gamepad mode is on, the first face button
// stands in for the left mouse button. Game rooms hold the mode off, and this chapter's menus ignore it.
void scrController(Instance& item);

}  // namespace vael
