/*
 * Raises removal flags, washes the view with a colour and measures how far a thing stands inside
 * its stage.
 */
#include "core/effect.h"

#include <algorithm>

#include "engine/room.h"

namespace vael {

void request_removal(const Type& effect) {
    for (Instance* instance : effect.all()) dynamic_cast<Effect&>(*instance).destroy = true;
}

void Wash::draw() { draw_rect(screen.moved(view()), colour, alpha); }

double shown_on(const Rect& stage, const Instance& thing, double fade) {
    const Rect box = thing.box();
    const double inside = std::min({box.left - stage.left, stage.right() - box.right(), box.top - stage.top,
                                    stage.bottom() - box.bottom()});
    // With fade at 24, a box 6 pixels inside gives 0.25; one lying over the edge gives a negative
    // value, clamped to 0.
    return std::clamp(inside / fade, 0.0, 1.0);
}

}  // namespace vael
