/*
 * Sends insects along fixed paths while the world is insane. keep_critters lets a swarm in and
 * clears it away. A cockroach or mosquito fades in on a route, rests at the end of it, and then
 * makes a successor of its own type, with a fresh size and route, before it goes; the flies circle
 * on one loop. A mosquito in the room also serves as the sign that the swarm is already in.
 */
#include "core/critters.h"

#include "core/effect.h"
#include "core/gameplay.h"
#include "core/layers.h"
#include "engine/engine.h"

namespace vael {
namespace {

// Every room has the same routes. Runs and flights begin and end in the dark at the edge of the stage, and
// keep the whole insect on the narrowest stage of the rooms that let them in, whichever way it faces.
// clang-format off
const Path cockroach_runs[] = {
    Path{{{100, 372}, {210, 366}, {300, 380}, {470, 370}, {600, 384}, {754, 374}}},
    Path{{{754, 356}, {640, 362}, {520, 350}, {380, 366}, {220, 356}, {100, 362}}},
    Path{{{100, 344}, {190, 338}, {280, 352}, {360, 348}, {450, 372}, {500, 392}}},
    Path{{{754, 380}, {660, 374}, {560, 346}, {430, 352}, {330, 384}, {280, 392}}},
    Path{{{240, 392}, {330, 378}, {480, 362}, {560, 370}, {680, 348}, {754, 352}}},
};
const Path mosquito_flights[] = {
    Path{{{82, 140}, {200, 100}, {310, 170}, {420, 120}, {560, 190}, {680, 110}, {770, 150}}},
    Path{{{770, 230}, {660, 170}, {540, 220}, {470, 130}, {330, 150}, {200, 240}, {82, 200}}},
    Path{{{300, 48}, {360, 130}, {470, 200}, {540, 140}, {460, 100}, {420, 190}, {600, 260}, {770, 210}}},
    Path{{{82, 280}, {220, 220}, {340, 270}, {400, 180}, {520, 160}, {590, 80}, {640, 48}}},
    Path{{{770, 90}, {620, 120}, {500, 250}, {380, 230}, {300, 110}, {230, 130}, {170, 48}}},
};
// Each loop ends on its starting point, so flies that go on round it don't jump.
const Path fly_loops[] = {
    Path{{{250, 200}, {290, 170}, {330, 195}, {310, 240}, {265, 235}, {250, 200}}},
    Path{{{400, 110}, {450, 90}, {480, 130}, {440, 160}, {395, 145}, {400, 110}}},
    Path{{{540, 220}, {590, 195}, {630, 230}, {600, 270}, {550, 260}, {540, 220}}},
    Path{{{340, 270}, {400, 245}, {470, 265}, {440, 300}, {370, 305}, {340, 270}}},
    Path{{{500, 150}, {560, 120}, {610, 150}, {570, 180}, {520, 185}, {500, 150}}},
};
// clang-format on

constexpr int most_mosquito_flights = 50;

// Crosses the room once, and rests before another takes over.
class Traveller : public Effect {
public:
    void step() override {
        rise(alpha, 0.1);
        // arrived_ lets the timer be set once; set again in each step off the path, it would not
        // run out.
        if (!on_path() && !std::exchange(arrived_, true)) set_timer(0, choose({10, 25, 30, 40}));
        Effect::step();
    }

protected:
    void set_out(const Path& route, double pixels_a_frame) {
        alpha = 0;
        follow(route, pixels_a_frame);
    }
    // 180 is straight left; steeper stretches of a route leave the facing as it was.
    bool heading_left() const { return direction > 150 && direction < 190; }
    void hand_over() {
        // The successor comes first, so that keep_critters doesn't find the room without a
        // mosquito between two flights.
        type().create(position());
        remove();
    }

private:
    bool arrived_ = false;
};

}  // namespace

class Cockroach : public Traveller {
public:
    void created() override {
        frame_speed = 0.4;
        set_scale(choose({0.7, 0.8, 0.9, 1.0}));
        set_out(choose(cockroach_runs), 6);
    }

    void on_timer(int /*number*/) override { hand_over(); }

    void step() override {
        Traveller::step();
        // Taken from scale_y, which stays positive: a size of 0.8 gives -0.8 in each step, where
        // negating scale_x would flip it back and forth.
        if (heading_left()) scale_x = -scale_y;
        visible = on_path();  // it rests under the edge of the stage
    }
};

class Mosquito : public Traveller {
public:
    void created() override {
        sprite = choose({"spr_mosquito"_sprite, "spr_mosquito_fed"_sprite});
        frame_speed = 0.8;
        depth = choose({-9, -1});  // before the heroine, or behind her
        set_scale(choose({0.7, 0.8, 0.9, 1.0}));
        set_out(choose(mosquito_flights), random_int(12, 14));
    }

    void on_timer(int /*number*/) override {
        Gameplay* game = obj_gameplay.first();
        // All mosquitoes share the count. Counted from 0, the 49th landing still hands over and
        // the 50th doesn't; that mosquito stays, and while it exists keep_critters lets in no new
        // swarm.
        if (game && ++game->moscount < most_mosquito_flights) hand_over();
    }

    void step() override {
        Traveller::step();
        if (heading_left()) set_scale(-1);
    }
};

class Flies : public Effect {
public:
    void created() override {
        reseed_random();
        frame_speed = 0.05 * random_int(8, 14);
        follow(choose(fly_loops), choose({0.2, 0.4, 0.6, 0.8}), PathEnd::go_on);
        // Set once the path is chosen, so that the flies join it at a random point and not at its
        // start.
        path_position = random_real(0, 1);
    }
};

const Object<Cockroach> obj_cockroach{"obj_cockroach",
                                      {.sprite = "spr_cockroach"_sprite, .depth = layer::crawler}};
const Object<Mosquito> obj_mosquito{"obj_mosquito"};
const Object<Flies> obj_flies{"obj_flies", {.sprite = "spr_flies"_sprite, .depth = -9}};

void keep_critters(bool insane, const Swarm& swarm) {
    if (!insane) {
        obj_mosquito.remove_all();
        obj_cockroach.remove_all();
        obj_flies.remove_all();
    } else if (!obj_mosquito.exists()) {
        // With swarm.mosquitoes at 0 this branch runs in each insane call, and ensure keeps the
        // other two single.
        for (int count = 0; count < swarm.mosquitoes; ++count) obj_mosquito.create();
        if (swarm.cockroach) obj_cockroach.ensure();
        if (swarm.flies) obj_flies.ensure();
    }
}

}  // namespace vael
