#pragma once

#include "art/image.h"

// Ink and wash on damp paper. All of it is a function of the place in the source drawing, so a piece
// that is cut out still fits the hole it came from. The images are of the large set.
namespace vael::bake {

// How much of each effect a picture takes.
struct Finish {
    float tremble = 0;  // of the pen
    float wash = 0;     // uneven pigment
    float grain = 0;    // of the paper
    float damp = 0;     // stains
    auto operator<=>(const Finish&) const = default;
};

namespace finish {
constexpr Finish none{};
constexpr Finish background{.tremble = 1, .wash = 1, .grain = 1, .damp = 1};
constexpr Finish thing{.tremble = 1, .wash = 1, .grain = 1};
constexpr Finish lettered{.tremble = 0.45F, .wash = 0.8F, .grain = 1};
// Limbs move across the paper, and would seem to swim through anything stronger.
constexpr Finish figure{.tremble = 0.5F, .wash = 0.4F, .grain = 0.45F};
}  // namespace finish

// The farthest that the pen strays, in game pixels.
constexpr int tremble_reach = 2;

// The pen is steady along the edges of `canvas`, so that what fills it goes on filling it.
// `seed` picks the stains.
Image inked(const Image& drawing, Finish finish, Rect canvas, unsigned seed);

// Lays darkness over all that is outside `stage`, with a torn edge.
void tear_edges(Image& image, Rect stage, unsigned seed);

}  // namespace vael::bake
