#pragma once

#include "dialogue/choices.h"
#include "playtest/playthrough.h"

// The player's part in a conversation.

namespace vael {

bool choice_waiting();
bool marker_waiting();

// Each waits until a press would be taken, and then clicks.
void answer(Playthrough& game, Side side);
void press_continue(Playthrough& game);

}  // namespace vael
