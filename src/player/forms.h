#pragma once

#include "player/heroine.h"

namespace vael {

// Walking, idling and fidgeting, and the walk that a scene takes her on.
extern const HeroineForm obj_player, obj_vael_blink, obj_vael_headright, obj_vaelforcewalk;

// Poses; `Pose` says what each is.
extern const HeroineForm obj_vael_stand, obj_vael_takepills, obj_vael_pickup, obj_vael_hello, obj_vael_sad,
    obj_vael_doorback, obj_vael_doorside, obj_vael_magskratt, obj_vael_unsure, obj_vael_gugga, obj_vael_smile,
    obj_vael_evil, obj_vael_talknormal, obj_vael_angry_stay, obj_vael_cry, obj_vael_bows, obj_vael_bowstay,
    obj_vael_scared, obj_vael_wonder, obj_vael_kick, obj_vael_startled, obj_vael_shun, obj_vael_jump;

// Lying, getting up and panicking.
extern const HeroineForm obj_vael_faint, obj_vael_getup, obj_vael_panic, obj_vael_panicmad,
    obj_vael_panicwake;

// The swallow of the doctor's pill, which the office defines.
extern const HeroineForm obj_intro_pills, obj_vaelfeelbad;

// Walking, picking up and idling without a tracker.
extern const HeroineForm obj_playerintro, obj_pickup, obj_intro_blink;

// A form that plays its animation once, at `frames_an_image`, and then does `at_end`: most scene forms are
// this.
FormScript play_once(int frames_an_image, FormScript::Handler at_end);

}  // namespace vael
