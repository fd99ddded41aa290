#pragma once

// What the rooms outside the house share.

#include "engine/sound.h"

namespace vael {

// The alarm that she set off, ringing on behind her, and the rattle of Thimble's wind-up mouse.
extern const Sound siren;
extern const Sound rattle;

bool sound_on();

// Neither world holds out here; the purse and the pills stay out of reach, and the siren rings on.
void keep_between_worlds();
void hide_purse_and_bottle();

}  // namespace vael
