// The middle corridor: Victoria on her swing, or in the insane world a shadow and a teddy bear.

#include "conversations/corridors.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/apparition.h"
#include "player/heroine.h"
#include "rooms/game_room.h"

namespace vael {

// Victoria

using namespace beat;

// Parent of her poses. furnish() switches this parent on or off, so it need not know whether she
// is swinging, blinking or talking at that moment.
const Object<Figure> swing_girl{"swing_girl", {.abstract = true}};

namespace {
// The rest varies between 60 and 120, so her blinks do not fall into a regular beat.
const Person obj_ale_blink{"obj_ale_blink",
                           {.beats = {forward(3), show(0), rest_between(60, 120), again()}},
                           {.parent = &swing_girl, .sprite = "spr_ale_blink"_sprite}};
}  // namespace

// Swinging.
const Person obj_ale_gung{"obj_ale_gung",
                          {.beats = {forward(3), show(0), again()}},
                          {.parent = &swing_girl, .sprite = "spr_ale_gung"_sprite}};

// Has no again(): it runs up and back once, then turns into obj_ale_blink, which therefore has to
// be defined above it.
const Person obj_ale_talk{"obj_ale_talk",
                          {.beats = {forward(3), backward(3), become(obj_ale_blink)}},
                          {.parent = &swing_girl, .sprite = "spr_ale_talk"_sprite}};

namespace {

// Takes the scene lock before the talk begins. MiddleCorridor itself does not lower it again.
void greet_her(HotspotInstance& /*girl*/) {
    global.hideall = 1;
    start_talk_at_swing();
}

// Drags himself to the right, ten pixels a pull, and goes on unseen while the world is sane.
class Teddy : public HotspotInstance {
public:
    void created() override {
        HotspotInstance::created();
        scale_x = -1;
        // The first pull waits like the later ones. After this, on_timer() sets its own timer
        // again until the pulls are used up.
        set_timer(pull, rest_frames);
    }

    void on_timer(int number) override {
        // Timers below first_own_timer belong to the base class and must be passed on, or its own
        // timed work would stop.
        if (number != pull) return HotspotInstance::on_timer(number);
        if (on_last_frame()) {
            frame = 0;
            // The last image ends a pull. The fortieth brings the count to 0 and sets no timer, so
            // he lies still from then on.
            if (--pulls_left_ > 0) set_timer(pull, rest_frames);
            return;
        }
        frame += 1;
        // Images 1 to 5 move him 2 pixels each, which makes the ten. Any later images play on the
        // spot. Forty pulls carry him 400 pixels, from x 192 to 592.
        if (frame <= last_pulling_image) x += 2;
        set_timer(pull, 3);
    }

    void step() override {
        // If neither test holds, alpha keeps its last value. Only alpha changes here, so his timer
        // runs on and he may be further along when he is seen again.
        if (is_insane()) alpha = 1;
        if (is_sane()) alpha = 0;
        sort_with_heroine(*this);
        HotspotInstance::step();
    }

private:
    static constexpr int pull = first_own_timer;
    static constexpr int rest_frames = 30;
    static constexpr int last_pulling_image = 5;

    int pulls_left_ = 40;
};

// clang-format off
const Hotspot obj_aleclick{"obj_aleclick", {
    .id = 134, .label = 119, .labelled = Labelled::unless_closeup, .stand = {500, 320}, .facing = Facing::left,
    .eye = Point{428, 192}, .world = InWorld::sane, .gate = [] { return global.dialog == dialog_state::closed; },
    .lines = {{.pose = Pose::wonder, .then = greet_her}},
}};

// Has no fixed stand, unlike the other hotspots here: he crawls, and a set point would soon be
// left behind.
const Family<Teddy> obj_dragteddy{"obj_dragteddy", {
    .label = 100, .arrival = Arrival::underfoot, .world = InWorld::insane,
    .lines = {{.row = 398, .pose = Pose::shun, .pose_delay = 0},
              {.row = 399, .pose = Pose::sad, .pose_delay = 0},
              {.row = 400, .pose = Pose::pickup, .pose_delay = 0}},
    .repeat_frames = 5,
}, {.sprite = "spr_dragteddy"_sprite}};

// The shadow that hangs where the swing was.
const Apparition obj_hallumbra{"obj_hallumbra", {
    .id = 300, .label = 117, .stand = {485, 304}, .facing = Facing::left, .voice = Voice::insane,
    .lines = {{31, Pose::unsure}, {32, Pose::wonder}, {33, Pose::angry}},
}, {.sprite = "spr_hallumbra"_sprite, .depth = 5}};

// The gate across the stairs down, grown wrong in the insane world.
const Hotspot obj_stngsblock{"obj_stngsblock", {
    .id = 2, .label = 36, .stand = {224, 360}, .facing = Facing::left, .eye_drop = 80,
    .lines = {{333, Pose::sad}, {334, Pose::stand}, {335, Pose::sad}},
    .refusals = Refusals::lock, .insane_sprite = "spr_stngsblock_insane"_sprite,
}};

const Hotspot obj_stairsup{"obj_stairsup", {
    .id = 1, .label = 31, .stand = {652, 372}, .on_spot = OnSpot::walk_anyway, .eye_drop = 70,
    .exit = {.to = rooms::guardroom, .double_click = true, .with_item = true},
}};

const Hotspot obj_midleftdor{"obj_midleftdor", {
    .id = 3, .label = 20, .stand = {296, 300}, .on_spot = OnSpot::walk_anyway,
    .exit = {.to = rooms::Kitchen, .double_click = true, .with_item = true},
}};

const Hotspot obj_midrightdor{"obj_midrightdor", {
    .id = 4, .label = 20, .stand = {560, 300}, .on_spot = OnSpot::walk_anyway,
    .exit = {.to = rooms::lounge, .double_click = true, .with_item = true},
}};
// clang-format on

const Sound ticking = "snd_grandclock"_sound;

// furnish() runs again and again, so it uses calls that can be repeated: ensure() for what must be
// there, remove_all() for what must not.
class MiddleCorridor : public RoomController {
    void furnish(bool insane) override {
        swing_girl.set_active(!insane);
        // The teddy is left out on purpose: removing him would lose his place and his remaining
        // pulls. His own step() hides him.
        if (!insane) return obj_hallumbra.remove_all();
        obj_dragteddy.ensure({192, 384});
        obj_hallumbra.ensure({384, 112});
    }

    // The clock belongs to the sane world. leave() stops it as well, since a looped sound would
    // otherwise go on into the next room.
    void play_scenes() override { is_sane() ? loop_effect(ticking) : ticking.stop(); }
    void leave() override { ticking.stop(); }
};

const Object<MiddleCorridor> obj_middcorrsave{"obj_middcorrsave"};
const GameRoom middlecorr{"middlecorr", obj_middcorrsave};

}  // namespace
}  // namespace vael
