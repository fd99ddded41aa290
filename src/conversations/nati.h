#pragma once

#include "dialogue/speaker.h"

// The talks with Nati: about the shadows, about her green crayon, and about her wrist.

namespace vael {

extern const Speaker obj_nati_speak, obj_nati_vael;

// The lines with which a visit can begin.
namespace nati_opening {
inline constexpr int introduction = 1;  // Vael's; the others are Nati's
inline constexpr int crayons = 16;
inline constexpr int plea = 21;
inline constexpr int thanks = 22;
inline constexpr int greeting = 23;
}  // namespace nati_opening

// What the talks need of her room, which defines it. Each takes her in whichever pose she is.
namespace nati {
void start_talking();
void smile();
void show_wrist();
void hand_over_crayon();
}  // namespace nati

}  // namespace vael
