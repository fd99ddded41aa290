#pragma once

// The entrance hall under Lumarine: a vision of broken time, built whole and taken away whole.

#include "engine/type.h"

namespace vael {

// Every frame of the insane world: brings the vision out, unless it stands already.
void build_insane_hall();
// Every sane frame: puts it away, made there in the hall's first frame.
void clear_insane_hall();
// The hanging clock's two sounds, at the end of either hall.
void stop_hall_clocks();

// The yellow door as it looks under Lumarine, over the real one until that opens.
extern const Type& obj_entryxdoor;

}  // namespace vael
