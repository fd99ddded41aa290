#pragma once

// Layers that change the light of a room without moving it.

#include "core/effect.h"
#include "core/story.h"

namespace vael {

// Darkens the room behind a close-up. The game controller brings it when `global.focus` opens; once
// that is closing, it fades out and then frees the screen.
class Dimmer;
extern const Object<Dimmer> obj_darkfade;

// The dimmer of a page or a pick-up picture, which creates and closes it. It leaves the game state alone.
class PageDimmer : public Wash {
public:
    int focus = focus_state::open;

    void created() override;
    void step() override;
};
extern const Object<PageDimmer> obj_darkfade2;

inline void close_page_dimmers() { obj_darkfade2.set(&PageDimmer::focus, focus_state::closing); }

struct Pulse {
    double start;
    double low;
    double high;
};

// The red of the insane world, beating faintly.
class RedTint : public Member<Pulse, Effect> {
public:
    void created() override;
    void step() override;
    void draw() override;

private:
    bool rising_ = false;
};
extern const Family<RedTint> obj_redeffect;
extern const Family<RedTint> obj_redeffect2;  // A fainter one that a room may place.

// Dust on the film. `alpha` is how much of it there is.
class Grain : public Instance {
public:
    bool graindown = true;  // It is still settling.

    void step() override;
    void draw() override;

private:
    unsigned age_ = 0;
};
extern const Object<Grain> obj_grain;

}  // namespace vael
