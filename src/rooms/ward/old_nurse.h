#pragma once

// The old nurse at her desk and in Vael's room.

#include "conversations/old_nurse.h"

namespace vael {

// For Vael's room, every frame: if the nurse has been called, she is found standing by the curtains.
void bring_old_nurse();

// She is pushing her chair back.
bool old_nurse_is_getting_up();

}  // namespace vael
