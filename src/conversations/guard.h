#pragma once

#include "dialogue/person.h"
#include "dialogue/speaker.h"

// The talks with the night guard: his welcome, the grabber he catches, the bun and the coffee.

namespace vael {

extern const Speaker obj_guard_speak, obj_guard_vael;

// The lines with which the room begins a talk.
namespace guard_opening {
inline constexpr int key_board = 1;  // his, as he notices her at the keys
inline constexpr int visits = 6;     // his, 6 to 8 in turn
inline constexpr int still_no_coffee = 12;
inline constexpr int grabber_caught = 14;
inline constexpr int stands_up = 17;
inline constexpr int office_door = 20;
inline constexpr int caught_outside = 19;
inline constexpr int first_request = 9;  // hers, at a visit before they have met
inline constexpr int coffee = 22;        // hers
inline constexpr int bun_offered = 5;    // the choice set that the bun opens, with no line before it
}  // namespace guard_opening

// The choices that the bun brings, at once and with nothing said.
void offer_the_bun();

// What the talks need of his room, which defines it. Each takes him in whichever pose he is.

// The common parent of all his poses.
extern const Object<Figure> guard_parent;

namespace guard {
// From his paper to her: looking up, or turned in his chair.
void look_up();
void turn_to_her();
// From his talking pose back to the paper.
void back_to_reading();
void end_warning();
void eat_the_bun();
void spill_the_coffee();
// The spilt coffee seen close, which `spill_the_coffee` opens.
extern const Type& spill;
void walk_out();
// The yard's, which defines it: the player has heard his threat out.
void threat_heard();
}  // namespace guard

}  // namespace vael
