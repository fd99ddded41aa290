#pragma once

#include "engine/geometry.h"
#include "engine/path.h"

// Annie, who sits at the kitchen table until she has given away her sleeping pills, and then wanders.

namespace vael {

namespace annie {

// Out of the room along `way`, from where she stands: the television room sends her off on its path.
void walk_out(Point from, Path (*way)());

// Call every frame in the kitchen: she takes her seat, and on every visit she is found there looking up.
// `once` starts at false with each visit.
void keep_her_seat(bool& once);
// Call every frame in a room where she may be seen: the insane world does not show her.
void furnish(bool insane);
bool pills_on_show();
// The kitchen's own step of her counter, at its end.
void leave_kitchen();

}  // namespace annie

}  // namespace vael
