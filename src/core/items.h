#pragma once

namespace vael {

// What an inventory slot can hold. The number is also the row of the item's name.
inline constexpr int item_none = 0;
inline constexpr int item_hairpin = 1;
inline constexpr int item_needle = 2;
inline constexpr int item_greencrayon = 3;
inline constexpr int item_familyphoto = 4;
inline constexpr int item_smallkey = 5;
inline constexpr int item_musicbox = 6;
inline constexpr int item_selfmadekey = 7;  // hairpin and needle
inline constexpr int item_rope = 8;
inline constexpr int item_paper = 9;
inline constexpr int item_hook = 10;
inline constexpr int item_drawing = 11;  // paper and crayon
inline constexpr int item_cane = 12;
inline constexpr int item_hookrope = 13;
inline constexpr int item_grabber = 14;  // cane, rope and hook
inline constexpr int item_officekey = 15;
inline constexpr int item_codenote = 16;
inline constexpr int item_canerope = 17;
inline constexpr int item_graceletter = 18;
inline constexpr int item_donut = 19;        // the cinnamon bun
inline constexpr int item_poisondonut = 20;  // bun and sleeping pills
inline constexpr int item_sleepingpills = 21;
inline constexpr int item_bandaid = 28;
inline constexpr int item_puzzlebox = 29;
inline constexpr int item_coffee = 30;
inline constexpr int item_cellarkey = 31;

inline constexpr int inventory_slots = 15;

}  // namespace vael
