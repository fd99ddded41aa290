#pragma once

#include "art/plan.h"

namespace vael::bake {

// Every rectangle here is in game pixels, in the source's coordinates.
struct Frame {
    Image hd;
    Rect rect;    // what `hd` covers; empty if nothing is drawn
    Rect bounds;  // of what is drawn
    Mask mask;
};

struct Sprite {
    const SpritePlan* plan;
    std::vector<std::shared_ptr<const Frame>> frames;  // frames that were drawn alike are one
    Point origin;
    Rect bounds;
    Rect box;  // of the masks
};

// The plan's sprites, in its order.
std::vector<Sprite> paint(const Plan& plan);

// Runs job(0) to job(count - 1) on several cores, and passes on the first exception.
void in_parallel(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace vael::bake
