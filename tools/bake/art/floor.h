#pragma once

#include "art/plan.h"

namespace vael::bake {

constexpr int cell_size = 16;

// The cells whose centre is on the floor and on no obstacle. Cell (0, 0) never is.
Mask free_cells(const Image& floor, const Image& obstacles);

// Rectangles that cover every other cell once. The type of each says on which side of the floor it lies.
std::vector<Thing> blockers(const Mask& free);

}  // namespace vael::bake
