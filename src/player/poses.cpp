// Her reactions. Each is drawn at the size and mirroring that she had when it began.

#include "core/story.h"
#include "engine/engine.h"
#include "player/forms.h"

namespace vael {
namespace {

// A pose has one timer for playing onwards and one for stepping back, and the handlers tell by the
// number which way she was going.
enum Timer { forward, backward };

// What follows a pose's last image.
enum class Then {
    // No timer is set again, so the last image stays until a press or another request ends it.
    hold,
    walk_on,  // and with nowhere to go, idle
    idle,
    rewind,  // back to the first image, and walk on
    replay,  // rest on `image`, play from there to the end, and again
};

// One record describes a whole pose; pose() turns it into the handlers of a form.
struct PoseRecord {
    Pose request;
    Then then = Then::hold;
    int frames_an_image = 2;
    int image = 0;
    // The default is worked out from `then`, so `then` has to be declared before it. A record with
    // Then::walk_on gets false, and one with Then::hold or Then::rewind gets true unless it says
    // otherwise, as the bow does.
    bool minds_bottle = then != Then::walk_on;
    bool takes_facing = false;  // so that the form after it faces the way that was asked for
    // Clears `global.waypoint`, so that an exact walk handed over before the pose does not start
    // once she is obj_player again.
    bool drops_exact_walk = false;
    // The pick-up is not among the tracker's forms, so a change made by the tracker would not
    // reach it. With this the pose looks for the panic request itself, in each of its steps.
    bool yields_to_panic = false;

    // Poses that walk on or rewind get to obj_player by themselves, so a press does not cut them
    // short. The others may wait for one for good.
    bool ends_on_press() const { return then != Then::walk_on && then != Then::rewind; }
};

// Shared start of the poses. dispatch() also cancels the request, but doing it here covers a form
// that she entered without the tracker.
void begin(Heroine& vael, const PoseRecord& pose) {
    vael.halt();
    vael.set_timer(forward, pose.frames_an_image);
    cancel_pose(pose.request);
    // heroine_stands_at() needs this at 1. A jump leaves the value as it found it.
    if (pose.request != Pose::jump) global.stoppedmoving = 1;
    // Facing has the headings as its values, 0 for right and 180 for left, so the cast gives a
    // usable direction.
    if (pose.takes_facing) vael.direction = static_cast<int>(facing());
    if (pose.drops_exact_walk) global.waypoint = 0;
}

// Callers make sure first that there is an earlier image to go to.
void step_back(Heroine& vael, int frames_an_image) {
    vael.frame -= 1;
    vael.set_timer(backward, frames_an_image);
}

// Runs once for each image. While next_image() still finds one, nothing else happens; when it
// returns false, `then` decides how the pose ends.
void animate(Heroine& vael, int timer, const PoseRecord& pose) {
    // From image 3 the ticks show 2, 1 and 0, and the fourth makes her obj_player.
    if (timer == backward)
        return vael.frame > 0 ? step_back(vael, pose.frames_an_image) : vael.change_into(obj_player);
    // The bottle asks again and again while she swallows.
    if (pose.request == Pose::pills) cancel_pose(Pose::pills);
    if (vael.next_image(forward, pose.frames_an_image)) return;

    switch (pose.then) {
    case Then::hold: break;
    case Then::walk_on: vael.change_into(obj_player); break;
    case Then::idle: vael.change_into(obj_vael_blink); break;
    // The last image stays for one more interval before the first step back.
    case Then::rewind: vael.set_timer(backward, pose.frames_an_image); break;
    case Then::replay:
        // With `image` 9 she goes back to image 9, rests there for 60, 90 or 120 frames, plays on
        // to the end at the usual pace and comes here again.
        vael.frame = pose.image;
        vael.set_timer(forward, choose({60, 90, 120}));
        break;
    }
}

// The handlers run long after the record passed in is gone, so each keeps its own copy.
FormScript pose(const PoseRecord& record) {
    return {.created = [record](Heroine& vael) { begin(vael, record); },
            .timer = [record](Heroine& vael, int timer) { animate(vael, timer, record); },
            .press =
                [record](Heroine& vael) {
                    // The request is dropped after the change, so that one raised again during the
                    // pose does not take her straight back into it.
                    if (!record.ends_on_press() || !free_to_walk()) return;
                    vael.change_into(obj_player);
                    cancel_pose(record.request);
                },
            .step =
                [record](Heroine& vael) {
                    if (record.minds_bottle) mind_pill_bottle();
                    if (record.yields_to_panic && pose_requested(Pose::panic))
                        vael.change_into(obj_vael_panic);
                }};
}

// She sinks into her hands and then rocks between two images.
FormScript sobbing() {
    FormScript script = pose({.request = Pose::cry, .minds_bottle = false});
    // Only the timer is replaced; the start, the press and the step stay those of pose(). She
    // plays from the first image up to 21, rests, steps back to 17 and climbs again, without end.
    script.timer = [](Heroine& vael, int timer) {
        constexpr int lowest = 17;
        constexpr int highest = 21;
        // At 17 a backward tick fails this test and falls through to the forward branch, which
        // turns the rocking round.
        if (timer == backward && vael.frame > lowest) return step_back(vael, 3);
        if (vael.frame < highest) {
            vael.next_image(forward, 3);
        } else {
            // Image 21 is held for a random time before she sinks back.
            vael.set_timer(backward, random_int(25, 40));
        }
    };
    return script;
}

FormScript staying_bowed() {
    FormScript script = pose({.request = Pose::bowstay});
    // The pose's own start has to run first: it sets the same timer to two frames, and the 11
    // below must replace that.
    script.created = [begin = script.created](Heroine& vael) {
        begin(vael);
        // At 0.3 images a frame, 11 frames make 3.3 images, so she has just reached image 3 when
        // the timer stops her there.
        vael.frame_speed = 0.3;
        vael.set_timer(forward, 11);
    };
    script.timer = [](Heroine& vael, int /*timer*/) {
        vael.frame = 3;
        vael.frame_speed = 0;
    };
    return script;
}

}  // namespace

// A bare animation for forms that are no pose: it touches no request and no global. With an empty
// `at_end` the last image simply stays.
FormScript play_once(int frames_an_image, FormScript::Handler at_end) {
    return {.created =
                [frames_an_image](Heroine& vael) {
                    vael.halt();
                    vael.set_timer(forward, frames_an_image);
                },
            .timer =
                [frames_an_image, at_end = std::move(at_end)](Heroine& vael, int /*timer*/) {
                    if (!vael.next_image(forward, frames_an_image) && at_end) at_end(vael);
                }};
}

// clang-format off
const HeroineForm obj_vael_stand{"obj_vael_stand", pose({Pose::stand}), {.sprite = "spr_vael_stand"_sprite}};
const HeroineForm obj_vael_unsure{"obj_vael_unsure", pose({Pose::unsure}), {.sprite = "spr_vael_unsure"_sprite}};
const HeroineForm obj_vael_gugga{"obj_vael_gugga", pose({Pose::gugga}), {.sprite = "spr_vael_gugga"_sprite}};
const HeroineForm obj_vael_smile{"obj_vael_smile", pose({Pose::smile}), {.sprite = "spr_vael_smile"_sprite}};
const HeroineForm obj_vael_evil{"obj_vael_evil", pose({Pose::evil}), {.sprite = "spr_vael_evil"_sprite}};
const HeroineForm obj_vael_kick{"obj_vael_kick", pose({Pose::roid}), {.sprite = "spr_vael_kick"_sprite}};
const HeroineForm obj_vael_cry{"obj_vael_cry", sobbing(), {.sprite = "spr_vael_cry"_sprite}};
const HeroineForm obj_vael_bowstay{"obj_vael_bowstay", staying_bowed(), {.sprite = "spr_vael_bowstay"_sprite}};

const HeroineForm obj_vael_sad{"obj_vael_sad",
    pose({.request = Pose::sad, .frames_an_image = 3}), {.sprite = "spr_vael_sad"_sprite}};
const HeroineForm obj_vael_doorback{"obj_vael_doorback",
    pose({.request = Pose::doorback, .frames_an_image = 3}), {.sprite = "spr_vael_doorback"_sprite}};
const HeroineForm obj_vael_doorside{"obj_vael_doorside",
    pose({.request = Pose::doorside, .frames_an_image = 3}), {.sprite = "spr_vael_doorside"_sprite}};
const HeroineForm obj_vael_scared{"obj_vael_scared",
    pose({.request = Pose::scared, .takes_facing = true}), {.sprite = "spr_vael_scared"_sprite}};
const HeroineForm obj_vael_startled{"obj_vael_startled",
    pose({.request = Pose::startled, .drops_exact_walk = true}), {.sprite = "spr_vael_startled"_sprite}};
const HeroineForm obj_vael_shun{"obj_vael_shun",
    pose({.request = Pose::shun, .drops_exact_walk = true}), {.sprite = "spr_vael_shun"_sprite}};

const HeroineForm obj_vael_angry_stay{"obj_vael_angry_stay",
    pose({.request = Pose::angry, .then = Then::replay, .image = 9}), {.sprite = "spr_vael_angry"_sprite}};
const HeroineForm obj_vael_wonder{"obj_vael_wonder",
    pose({.request = Pose::wonder, .then = Then::replay, .image = 7}), {.sprite = "spr_vael_wonder"_sprite}};

const HeroineForm obj_vael_takepills{"obj_vael_takepills",
    pose({Pose::pills, Then::walk_on}), {.sprite = "spr_vael_takepills"_sprite}};
const HeroineForm obj_vael_jump{"obj_vael_jump",
    pose({Pose::jump, Then::walk_on}), {.sprite = "spr_vael_jump"_sprite}};
const HeroineForm obj_vael_hello{"obj_vael_hello",
    pose({.request = Pose::hello, .then = Then::walk_on, .yields_to_panic = true}),
    {.sprite = "spr_vael_hello"_sprite}};
const HeroineForm obj_vael_pickup{"obj_vael_pickup",
    pose({.request = Pose::pickup, .then = Then::walk_on, .takes_facing = true, .yields_to_panic = true}),
    {.sprite = "spr_vael_pickup"_sprite}};
const HeroineForm obj_vael_talknormal{"obj_vael_talknormal",
    pose({.request = Pose::talknormal, .then = Then::idle, .frames_an_image = 3, .takes_facing = true}),
    {.sprite = "spr_vael_talknormal"_sprite}};

const HeroineForm obj_vael_magskratt{"obj_vael_magskratt",
    pose({Pose::magskratt, Then::rewind}), {.sprite = "spr_vael_magskratt"_sprite}};
// A rewinding pose would mind the bottle by default, so the bow has to turn that off.
const HeroineForm obj_vael_bows{"obj_vael_bows",
    pose({.request = Pose::bow, .then = Then::rewind, .minds_bottle = false}), {.sprite = "spr_vael_bows"_sprite}};
// clang-format on

}  // namespace vael
