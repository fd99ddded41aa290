#pragma once

#include "art/plan.h"

namespace vael::bake {

// A sprite for each animation in the table beside a figure, in the order of that table.
std::vector<SpritePlan> animate(const Drawing& figure);

}  // namespace vael::bake
