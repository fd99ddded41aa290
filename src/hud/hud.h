#pragma once

#include "engine/room.h"

namespace vael {

// The item store, the message line and everything round the stage, in the order in which the game room
// of that number creates them.
Room::Cast hud_cast(int room);

}  // namespace vael
