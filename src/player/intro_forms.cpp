// A plainer heroine for a room that wants one: she needs no tracker, and keeps her full size.

#include "core/save.h"
#include "core/story.h"
#include "engine/engine.h"
#include "player/forms.h"
#include "player/walking.h"

namespace vael {
namespace {

// Loading comes first, so that the values set below stand whatever the load brings. Clearing
// `own_request` also ends the request that took her to `obj_pickup`; left standing, it would send
// her there again on her next step.
void begin_strolling(Heroine& vael) {
    scrLoad();
    vael.halt();
    vael.direction = static_cast<int>(Facing::left);
    vael.waypoint = false;
    vael.own_request = Pose::none;
    global.movable = 1;
    global.stoppedmoving = 3;
    global.clicked = 0;
    global.playerspd = 4.5;
}

void dress_for_stroll(Heroine& vael) {
    vael.sprite = global.stoppedmoving == 1 ? "spr_vael_standing"_sprite : "spr_vael_walk"_sprite;
    vael.turn_and_scale(45);
    // Only the sign of the scale is kept, for the mirroring: -0.85 becomes -1.
    vael.scale_x = vael.scale_x < 0 ? -1 : 1;
    vael.scale_y = 1;
}

// Two kinds of walk meet here: a free one to the pointer, and an exact one to `goal` while
// `global.waypoint` is 1. The frame speed and `stoppedmoving` are worked out from the path last,
// after any new walk has been planned.
void stroll(Heroine& vael) {
    const bool pressed = input().pressed(Button::left);
    if (global.movable == 1) {
        if (pressed && global.waypoint == 0) walk_to(vael, pointer());
        // The exchange lets the exact walk be planned once rather than at every step. If no way to
        // the goal is found, the waypoint is given up.
        if (global.waypoint == 1 && !std::exchange(vael.waypoint, true) && !walk_to(vael, vael.goal))
            global.waypoint = 0;
    }
    // A press during an exact walk only drops the waypoint; it takes another press to send her to
    // the pointer.
    if (pressed || !vael.on_path()) {
        global.waypoint = 0;
        vael.waypoint = false;
    }
    vael.frame_speed = vael.on_path() ? 0.6 : 0;
    global.stoppedmoving = vael.on_path() ? 0 : 1;

    // A pickup goes before a daze when both could apply, as `own_request` holds one pose and this
    // returns at once.
    if (vael.own_request == Pose::pickup) return vael.change_into(obj_pickup);
    if (vael.own_request == Pose::daze) vael.change_into(obj_vaelfeelbad);
}

enum Timer { blink, stare };

// The two timers arm each other. A blink runs from image 0 at half an image a frame for 10 frames,
// about five images, and then image 4 is held for 90 or 120 frames.
void blink_or_stare(Heroine& vael, int timer) {
    const bool blinks = timer == blink;
    vael.frame = blinks ? 0 : 4;
    vael.frame_speed = blinks ? 0.5 : 0;
    vael.set_timer(blinks ? stare : blink, blinks ? 10 : choose({90, 120}));
}

// The rows are tried in order and a match doesn't end the loop, so with several requests standing
// `change_into` can run more than once.
void take_own_requests(Heroine& vael) {
    constexpr std::pair<Pose, const HeroineForm*> forms[]{
        {Pose::hello, &obj_vael_hello},      {Pose::blink, &obj_intro_blink},  {Pose::sad, &obj_vael_sad},
        {Pose::angry, &obj_vael_angry_stay}, {Pose::scared, &obj_vael_scared}, {Pose::roid, &obj_vael_kick},
        {Pose::pills, &obj_vael_takepills},  {Pose::pickup, &obj_pickup}};
    for (const auto& [request, form] : forms) {
        if (pose_requested(request)) vael.change_into(*form);
    }
}

}  // namespace

const HeroineForm obj_playerintro{
    "obj_playerintro",
    {.created = begin_strolling, .begin_step = dress_for_stroll, .step = stroll},
    {.sprite = "spr_vael_standing"_sprite}};

// Returns to `obj_playerintro`, not `obj_player`, so she stays the heroine who needs no tracker.
const HeroineForm obj_pickup{"obj_pickup",
                             play_once(2, [](Heroine& vael) { vael.change_into(obj_playerintro); }),
                             {.sprite = "spr_pickup"_sprite}};

const HeroineForm obj_intro_blink{"obj_intro_blink",
                                  {.created = [](Heroine& vael) { blink_or_stare(vael, blink); },
                                   .begin_step = [](Heroine& vael) { vael.turn_and_scale(45); },
                                   .timer = blink_or_stare,
                                   .press =
                                       [](Heroine& vael) {
                                           if (global.hideall == 0 && global.movable == 1)
                                               vael.change_into(obj_player);
                                       },
                                   .step = take_own_requests},
                                  {.sprite = "spr_intro_blink"_sprite}};

}  // namespace vael
