#pragma once

// How items come, change and go.

namespace vael {

// The value of `global.combinewin` that turns the paper into her drawing. The drawing's close-up raises it
// again as it closes.
inline constexpr int drawing_combination = 4;

// Answers a press on a slot while a combination waits. `second` may be `item_none`.
void try_combination(int first, int second);

// While an item waits to be combined: a close-up that combining it would open is made ready.
void expect_combination(int first);

// Carries out whatever waits for the open inventory: a use, a combination and the rooms' pick-up flags.
void apply_item_rules();

}  // namespace vael
