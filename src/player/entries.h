#pragma once

#include <span>

#include "player/heroine.h"

namespace vael {

// Where she stands when she has come into `room` from `from`.
struct Entry {
    int room;
    int from;
    Point at;
    Facing facing;
};

std::span<const Entry> entries();

// Acts once a visit. With no entry for the way she came, she stays where the room has placed her.
void place_at_entry(Heroine& vael);

}  // namespace vael
