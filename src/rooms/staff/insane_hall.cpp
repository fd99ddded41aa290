#include "rooms/staff/insane_hall.h"

#include <array>

#include "core/music.h"
#include "core/rooms.h"
#include "core/story.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/world.h"
#include "hud/hotspot.h"

namespace vael {
namespace {

bool on_the_way_down() { return global.lastroom == rooms::entryhall; }

// In the first hall the vision answers; in the last she walks through it and it is only there.
using Vision = HotspotInstance;

// clang-format off
// Mama, high above the hall, in the dress that she wore that night.
const Hotspot obj_entrymom{"obj_entrymom", {
    .id = 22, .label = 111, .label_when = on_the_way_down,
    .stand = {592, 352}, .facing = Facing::left, .guard = on_the_way_down,
    .lines = {{401, Pose::bow}, {402, Pose::smile}, {403, Pose::sad}},
    .item_pose = Pose::wonder,
}, {.sprite = "spr_entrymom"_sprite}};

const Sound gears = "snd_cog_bigfirst"_sound;
const Sound ticking = "snd_vaelclock"_sound;

class HangingClock : public Vision {
public:
    void step() override {
        loop_effect(gears);
        loop_effect(ticking);
        Vision::step();
    }
};

// It bleeds from its face, a drop a second.
const Family<HangingClock> obj_redhangclock{"obj_redhangclock", {
    .id = 24, .label = 114, .label_when = on_the_way_down,
    .stand = {500, 370}, .facing = Facing::right, .guard = on_the_way_down,
    .lines = {{410, Pose::unsure}, {411, Pose::shun}, {412, Pose::sad}},
    .item_pose = Pose::wonder,
}, {.sprite = "spr_redhangclock"_sprite}};

// A tall clock with Thimble's eye where its pendulum should swing.
const Family<Vision> obj_redsandcat{"obj_redsandcat", {
    .id = 25, .label = 55, .label_when = on_the_way_down,
    .stand = {352, 368}, .facing = Facing::left, .guard = on_the_way_down,
    .lines = {{416, Pose::unsure}, {417, Pose::shun}, {418, Pose::sad}},
    .item_pose = Pose::wonder,
}, {.sprite = "spr_redsandcat"_sprite}};

// The one that whispers.
const Family<Vision> obj_redsandvael{"obj_redsandvael", {
    .id = 26, .label = 55, .label_when = on_the_way_down,
    .stand = {396, 364}, .facing = Facing::right, .guard = on_the_way_down,
    .lines = {{413, Pose::sad}, {414, Pose::sad}, {415, Pose::sad}},
    .item_pose = Pose::wonder,
}, {.sprite = "spr_redsandvael"_sprite}};
// clang-format on

// A clock fallen on its back, running sand.
const Object<> obj_redsand{"obj_redsand", {.sprite = "spr_redsand"_sprite}};

// The hall as it is, drawn over the hall as it seems: each hall has its own picture of it.
class Blood : public Instance {
public:
    void created() override {
        if (global.lastroom == rooms::lastentry) sprite = "spr_lastentryblood"_sprite;
    }
};

const Object<Blood> obj_entryblood{"obj_entryblood", {.sprite = "spr_entryblood"_sprite, .depth = 90}};

// A picture of Vael that opens its eyes, shuts them again, and is gone for a while.
class BlinkingPicture : public Instance {
public:
    void created() override {
        frame = 0;
        frame_speed = 0;
        set_timer(opening, 2);
    }

    void on_timer(int number) override {
        switch (number) {
        case opening:
            if (on_last_frame()) return set_timer(closing, 1);
            frame += 1;
            return set_timer(opening, 3);
        case closing:
            if (frame > 0) {
                frame -= 1;
                return set_timer(closing, 3);
            }
            visible = false;
            return set_timer(back, choose({60, 90}));
        case back: visible = true; return set_timer(opening, 1);
        }
    }

private:
    enum Timer { opening, closing, back };
};

const Object<BlinkingPicture> obj_vaelblinksand{"obj_vaelblinksand", {.sprite = "spr_vaelblinksand"_sprite}};

// Placed in the hall; nothing makes it again once it has gone.
class InsaneDoor : public Instance {
public:
    void created() override { move_to({408, 200}); }

    void step() override {
        if (is_sane() || global.larm == alarm_state::front_door_open) remove();
    }
};

const Object<InsaneDoor> entryxdoor{"obj_entryxdoor"};

// The vision stands in the hall from its first frame, put away while she is sane, so that its pictures are
// made ready with the rest of what the other world brings out.
const std::array<const Type*, 7> vision_pieces{&obj_entrymom,     &obj_entryblood, &obj_redhangclock,
                                               &obj_redsand,      &obj_redsandcat, &obj_redsandvael,
                                               &obj_vaelblinksand};

void build_vision() {
    // In the last hall she sees them from farther off, so the nearest draw over the rest.
    const bool far = global.lastroom == rooms::lastentry;
    Instance& mom = obj_entrymom.create({464, 0});
    obj_entryblood.create();
    Instance& hanging = obj_redhangclock.create({544, 16});
    obj_redsand.create({516, 312});
    obj_redsandcat.create({276, 220});
    Instance& whispering = obj_redsandvael.create({312, 244});
    Instance& picture = obj_vaelblinksand.create({444, 268});
    if (!far) return;
    mom.depth = picture.depth = -7;
    hanging.depth = whispering.depth = -6;
}

bool vision_out() { return obj_entrymom.exists(); }

}  // namespace

const Type& obj_entryxdoor = entryxdoor;

void build_insane_hall() {
    if (vision_out()) return;
    if (world().members(obj_entrymom).empty()) build_vision();
    for (const Type* piece : vision_pieces) piece->activate();
}

void clear_insane_hall() {
    if (world().members(obj_entrymom).empty()) {
        build_vision();
    } else if (!vision_out()) {
        return;
    }
    for (const Type* piece : vision_pieces) piece->deactivate();
    stop_hall_clocks();
}

void stop_hall_clocks() {
    gears.stop();
    ticking.stop();
}

}  // namespace vael
