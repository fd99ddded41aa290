#pragma once

#include "playtest/playthrough.h"

namespace vael {

// Plays to the end of what is built, by input alone, from wherever the game stands: a first start, the main
// menu with any saved game, or the middle of a scene. Throws a PlayError, naming the goal, if it cannot.
void walkthrough(Playthrough& game);

}  // namespace vael
