#pragma once

#include "dialogue/speaker.h"

// The three talks of the kitchen: the nurse behind her magazine, Annie and her sleepy magic, and Jason. The
// nurses' quarrel over the guard's coffee is told with the nurse's lines too.

namespace vael {

extern const Speaker obj_food_nurse, obj_food_vael;
extern const Speaker obj_food_girl, obj_food_vaelgirl;
extern const Speaker obj_jason_speak, obj_jason_vaelspeak;

// Gladys speaks with the nurse's lines.
namespace gladys_line {
inline constexpr int first = 14;
inline constexpr int last = 18;
}  // namespace gladys_line

bool gladys_is_speaking();

// The talk with the nurse that her mood has come to; each talk that is finished makes the next one shorter.
void start_nurse_talk();
// Gladys and the nurse, over the guard's coffee.
void start_coffee_quarrel();
void start_annie_talk();
void start_jason_talk();
// The pills have gone into the purse; Annie waits for her thanks.
void let_vael_thank_annie();

// What the talks need of the kitchen, which defines it. Each takes the person in whichever pose she is.
namespace kitchen {
void nurse_looks_up();
void nurse_goes_back_to_reading();
void gladys_talks();
void gladys_leaves();
void annie_talks();
void annie_looks_at_vael();
void annie_gets_up();
void show_the_pills();
// The close-up in which she shows them.
extern const Type& pills_shown;
}  // namespace kitchen

}  // namespace vael
