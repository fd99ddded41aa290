#pragma once

#include "dialogue/person.h"

// The two talks of the corridors: the old nurse at the stairs, and Victoria on her swing.

namespace vael {

void start_talk_at_stairs();
void start_talk_at_swing();

// What the talks need of their rooms, which define it.

extern const Object<Figure> corridor_old_nurse, swing_girl;
extern const Person obj_oldnurse_blinkcorr, obj_oldnurse_talkcorr, obj_oldnurse_walkcorr;
extern const Person obj_ale_gung, obj_ale_talk;

// She trudges back toward her room while the screen fades.
void send_vael_to_bed();

}  // namespace vael
