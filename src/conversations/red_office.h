#pragma once

#include "dialogue/person.h"
#include "dialogue/speaker.h"

// The quarrel that Vael overhears at the foot of the red stairs.

namespace vael {

extern const Speaker obj_redhalvek_speak, obj_redgrace_speak;

// What the talk needs of its room, which defines it.
extern const Person obj_redhalvektalk, obj_officegrace, obj_officegracespeak;
void end_red_vision();

}  // namespace vael
