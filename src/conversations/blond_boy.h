#pragma once

#include "dialogue/speaker.h"

// The talks with the blond boy of the television room, who is a king and whose cane is a sword.

namespace vael {

extern const Speaker obj_kitchen_blond, obj_kitchen_vael;

inline bool blond_boy_talking() { return obj_kitchen_blond.exists() || obj_kitchen_vael.exists(); }

// The lines with which a talk can begin. All are his.
namespace blond_opening {
inline constexpr int leave_me_be = 1;
inline constexpr int the_drawing = 9;   // when he has seen it
inline constexpr int well_met = 11;     // once the cane is hers
inline constexpr int where_is_it = 12;  // while he waits for his castle
inline constexpr int hands_off = 14;    // she reached for the cane
}  // namespace blond_opening

// What the talks need of his figure, which his room defines.
namespace blond_boy {
void looks_up();
// He answers her: in his talking pose, or by looking at his plate a moment first.
void answers(bool looking_down_first);
// After his line on the drawing.
void keeps_talking();
// The talk is over, and his food is getting cold.
void back_to_his_meal();
}  // namespace blond_boy

}  // namespace vael
