#pragma once

#include "engine/type.h"

namespace vael {

// The sound of the sane world: room music, the ventilation, announcements and small noises.
class SaneAmbience;
extern const Object<SaneAmbience> ch1_sfx;

// The sound of the insane world: a drone, a fly, swishes and whispers. It goes when the world is sane again.
class InsaneAmbience;
extern const Object<InsaneAmbience> ch1_redrum;

// For whatever turns the world: brings `ch1_redrum` unless it is there or the sound effects are off.
void start_insane_ambience();
void stop_insane_sounds();

}  // namespace vael
