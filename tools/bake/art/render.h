#pragma once

#include "art/image.h"

namespace vael::bake {

// Game pixels that hold all that the markup draws, and perhaps more.
Rect extent_of(const std::string& markup);

// `pixels` are counted at `scale` to the game pixel.
Image render(const std::string& markup, Rect pixels, double scale);

}  // namespace vael::bake
