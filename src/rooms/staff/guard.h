#pragma once

// The night guard in his chair, and what becomes of him. His room is in guardroom.cpp.

namespace vael::guard {

// Call every frame: his cup and paper on the floor once he has gone, and his sleep after a bun.
void furnish(bool insane);
// He has seen her at his keys.
void turn_to_the_keys();
// The room is left: a guard who has begun his bun is asleep by the next visit.
void leave();

}  // namespace vael::guard
