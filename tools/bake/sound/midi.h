#pragma once

#include <string_view>

namespace vael::sound {

// How long a MIDI file written by abc2midi plays, its closing rests included.
double playing_time(std::string_view midi);

}  // namespace vael::sound
