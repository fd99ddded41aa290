#pragma once

// Vael's own room, where play begins.

#include "engine/type.h"

namespace vael {

// She is out of bed and is not reading, so the room's things take presses.
bool vael_is_up_and_about();

// The old nurse has set off for Phil's room. The door will be heard to shut, even if Vael leaves first.
void old_nurse_leaves_door();
// She is through it: it shuts a second later.
void old_nurse_gone();

// In vaelroom_puzzles.cpp, for the room to furnish itself with.
extern const Type& curtain_hook;
extern const Type& red_stairs;

}  // namespace vael
