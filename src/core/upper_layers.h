#pragma once

// The little that the core asks of the layers above it, which define these.

namespace vael {

class Type;

extern const Type& obj_vaelmouse;  // Stands at the pointer.
extern const Type& obj_vaelblock;  // Builds the walk grid.

// Sets the heroine's scale `Gameplay::value` from how far back she stands.
void scrSize(int profile);

// Removes the eye over the thing that she is walking to.
void remove_hotspot_markers();

}  // namespace vael
