#pragma once

#include "engine/type.h"

namespace vael {

// The writing in the reception about the maze, for that room's controller to switch.
extern const Type& obj_endofmaze;

}  // namespace vael
