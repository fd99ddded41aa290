#pragma once

// The blond boy at his table in the television room, his cane and the drawing he wants for it. The room is
// in tvroom.cpp.

namespace vael::blond_boy {

// Call every frame.
void furnish(bool insane);
void stop_eating_sound();

}  // namespace vael::blond_boy
