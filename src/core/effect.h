#pragma once

#include "engine/instance.h"
#include "engine/type.h"

namespace vael {

// Something that others may ask to go.
class Effect : public Instance {
public:
    bool destroy = false;

    void step() override {
        if (destroy) remove();
    }
};

// Raises `destroy` on every instance of a type of `Effect`. Each goes in its own time, most in their next
// step.
void request_removal(const Type& effect);

// Its colour, laid over the whole view.
class Wash : public Effect {
public:
    void draw() override;
};

// One step of a fade-in.
inline void rise(Real& alpha, double amount, double limit = 1) {
    if (alpha < limit) alpha += amount;
}

// One step of a fade-out, after the last of which the instance is gone.
inline void fade_away(Instance& instance, double amount) {
    instance.alpha -= amount;
    if (instance.alpha <= 0) instance.remove();
}

// How much may be seen of what comes out of the dark at the edge of a room's stage, or goes into it, as its
// drawing tears the stage out of the black: nothing while any of it lies beyond the edge, and all of it from
// `fade` pixels inside.
double shown_on(const Rect& stage, const Instance& thing, double fade = 24);

}  // namespace vael
