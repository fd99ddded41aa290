#pragma once

#include "engine/type.h"

// What haunts the ward's corridor in the insane world. Both go when it turns sane.

namespace vael {

// The moth-winged watchman, who shows himself once in a game.
extern const Type& obj_firstward;
// Thimble's clockwork mouse, which runs round the floor.
extern const Type& obj_crazycattoy;

}  // namespace vael
