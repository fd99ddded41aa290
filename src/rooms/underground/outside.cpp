/*
 * Holds the outdoor rooms in the switching state with the siren looping, and blanks the purse and
 * bottle through their alpha, leaving the instances in place.
 */
#include "rooms/underground/outside.h"

#include "core/effect.h"
#include "core/global.h"
#include "core/music.h"
#include "core/shakes.h"
#include "core/story.h"
#include "hud/pill_bottle.h"
#include "hud/purse.h"

namespace vael {

const Sound siren = "snd_super_alarm"_sound;
const Sound rattle = "snd_ch1_cattoy"_sound;

bool sound_on() { return global.sound_on == 1; }

void hide_purse_and_bottle() {
    obj_hudpurse.set(&Instance::alpha, 0);
    obj_pillbottle.set(&Instance::alpha, 0);
}

void keep_between_worlds() {
    // Written at each call, so a world set elsewhere lasts only until the next one.
    global.insanemode = world_mode::switching;
    if (obj_vibrate.exists()) request_removal(obj_vibrate);
    hide_purse_and_bottle();
    loop_effect(siren);
}

}  // namespace vael
