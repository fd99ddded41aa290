// The two wall writings that she remarks on. She reads them from wherever she is.

#include "rooms/writings.h"

#include "core/dressing.h"
#include "core/layers.h"
#include "core/story.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "player/heroine.h"

namespace vael {
namespace {

class Writing : public HotspotInstance {
public:
    static Traits traits() { return {.depth = layer::stain}; }

    void created() override {
        HotspotInstance::created();
        // Picked once, at creation, so a change of language shows only in a writing created after
        // it.
        frame = language_frame(global.language);
    }

    void press() override {
        HotspotInstance::press();
        if (is_insane()) end_marker();
    }
};

class Denial : public Writing {
public:
    void created() override {
        Writing::created();
        // It starts unseen. From then on step() hands alpha to fade_, which decides how much of it
        // shows.
        alpha = 0;
    }

    void step() override {
        Writing::step();
        fade_.step(alpha);
    }

private:
    void examined() override {
        // Put off by one, so that the lock on her movement is written after the press itself has
        // been dealt with.
        later(1, [](HotspotInstance&) {
            global.movable = 0;
            global.stoppedmoving = 1;
        });
    }

    InsaneFade fade_;
};

class Invitation : public Writing {
    // The line comes at the press, wherever she is, so a walk already under way has to be ended
    // here.
    void examined() override { stop_walking(); }
};

// clang-format off
const Family<Denial> obj_itwasnotme{"obj_itwasnotme", {
    .id = 111, .arrival = Arrival::at_press, .world = InWorld::insane,
    .gate = [] { return global.focus == focus_state::none; },
    .lines = {{25, Pose::sad}},
}, {.sprite = "spr_itwasnotme"_sprite}};

const Family<Invitation> invitation{"obj_endofmaze", {
    .id = 9, .label = 1, .label_when = [] { return is_insane() && global.use == 0; },
    .arrival = Arrival::at_press,
    .lines = {{203, Pose::unsure}, {204, Pose::wonder}, {205, Pose::gugga}},
    .deaf_to_items = true,
}, {.sprite = "spr_endofmaze"_sprite}};
// clang-format on

}  // namespace

// The family goes by another name because the same one in the unnamed namespace and here would be
// ambiguous.
const Type& obj_endofmaze = invitation;

}  // namespace vael
