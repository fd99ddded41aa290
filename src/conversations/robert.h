#pragma once

#include "dialogue/speaker.h"

// The talks with Robert, the boy at the lounge television who watches through a sheet of paper.

namespace vael {

extern const Speaker obj_tv_boy, obj_tv_vael;

inline bool robert_talking() { return obj_tv_boy.exists() || obj_tv_vael.exists(); }

// The lines with which a talk can begin.
namespace robert_opening {
inline constexpr int greeting = 1;         // Vael's; the others are his
inline constexpr int another_channel = 7;  // 5 and 6 say the same in other words
inline constexpr int it_works = 8;
inline constexpr int hands_off = 11;  // she went for his paper on the floor
inline constexpr int go_away = 13;
}  // namespace robert_opening

// What the talks need of his figure, which his room defines.
namespace robert {
// Back to the television from whichever pose he turned to her in.
void back_to_the_television();
// Out of his delight and into talking.
void talk_on();
}  // namespace robert

}  // namespace vael
