/*
 * Moves the girl at the kitchen table through a chain of poses, each an object type with its own
 * sprite, where one pose changes into the next. How far her story has come is kept in
 * `global.annie`, which `keep_her_seat` reads to tell whether and how to seat her. A conversation
 * steers her from outside through the `kitchen::` functions, which change whatever seated pose she
 * is in. Once she walks, `wander_off` turns, layers and fades her along the path that `her_way`
 * gives.
 */
#include "rooms/common/annie.h"

#include "conversations/kitchen.h"
#include "core/effect.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/engine.h"
#include "engine/room.h"
#include "hud/hotspot.h"
#include "player/heroine.h"
#include "rooms/closeup.h"

namespace vael {
namespace {

using namespace beat;

// `getup` is set on a seated pose and read by the sit-down pose, so it has to survive
// `change_into`.
class Girl : public Figure {
public:
    bool getup = false;   // The sit-down is played backwards: she stands up.
    bool fading = false;  // On her way out, and nobody is to make her solid again.

    void created() override {
        Figure::created();
        // When neither world holds, her visibility is left as it was.
        if (is_sane() || is_insane()) visible = is_sane();
    }

    // `wander_off` keeps the footsteps going and no longer runs once she is gone, so they are
    // stopped here.
    void removed() override { steps().stop(); }

    static Sound steps() { return "snd_anniestep"_sound; }
};

using GirlPose = Family<Girl>;

// The sit-down is under `at_the_table` but not `seated`: it counts as her being there, yet a talk
// cannot change it. The walk is directly under `annie_parent` and counts as neither.
const Object<Girl> annie_parent{"annie_parent", {.abstract = true}};
const Object<Girl> at_the_table{"annie_at_the_table", {.parent = &annie_parent, .abstract = true}};
// The poses in which she is to be talked to.
const Object<Girl> seated{"annie_seated", {.parent = &at_the_table, .abstract = true}};

constexpr Point chair{376, 280};
constexpr double kitchen_size = 0.9;
// Where she looks: at Vael between these, else the way Vael is.
constexpr int left_of_her = 365;
constexpr int right_of_her = 366;
constexpr int first_image_of_her_glance = 4;
constexpr int last_image_of_sitting_down = 27;

Traits wearing(Sprite sprite, const Type& parent = seated) {
    return {.parent = &parent, .sprite = sprite, .depth = 4};
}

// Declared ahead because the poses name one another in a ring, as when the right glance returns to
// `obj_annie_sevael`.
extern const GirlPose obj_annie_sitdown, obj_annie_handface, obj_annie_sevael, obj_annie_right,
    obj_annie_left, obj_annie_talk, obj_annie_walk;

Path out_of_the_kitchen() { return "anniepath1_0"_path; }

// The room that sends her walking says which way.
Path (*her_way)() = out_of_the_kitchen;

// Cut to a whole number, so that 367.8 still matches the test for 367.
int vaels_x() { return static_cast<int>(heroine_spot().x); }

// Sitting down, or standing up. Only the counter says which part of her story this is.
int take_or_leave_the_chair(Figure& figure, int call) {
    auto& girl = static_cast<Girl&>(figure);
    if (!girl.getup) {
        if (call == 0) return 3;
        if (!girl.on_last_frame()) {
            girl.frame += 1;
            return 2;
        }
        global.annie = annie_stage::in_kitchen;
        scrSave();
        girl.getup = false;
        girl.change_into(obj_annie_handface);
        return 0;
    }
    // The first call only waits, the second jumps to image 27, and from then on each call goes
    // back one image: 26 on call 2, 0 on call 28, and on call 29 she walks.
    if (call == 0) return 1;
    if (call == 1) {
        // From this stage on `keep_her_seat` matches neither of its cases, so she is not seated a
        // second time while she rises.
        global.annie = annie_stage::getting_up;
        scrSave();
        girl.frame = last_image_of_sitting_down;
        return 2;
    }
    if (girl.frame > 0) {
        girl.frame -= 1;
        return 2;
    }
    global.annie = annie_stage::getting_up;
    scrSave();
    girl.getup = false;
    girl.y += 6;
    // `walk_out` may have left another room's path here, so it is put back before the walk asks
    // for it.
    her_way = out_of_the_kitchen;
    girl.change_into(obj_annie_walk);
    return 0;
}

// Never reports itself finished: the pose is left through the changes in here. With Vael at 365 or
// 366 neither test holds, and she goes on looking at her.
bool glances_away(Figure& girl) {
    if (!girl.on_last_frame()) return false;
    if (vaels_x() < left_of_her) girl.change_into(obj_annie_left);
    if (vaels_x() > right_of_her) girl.change_into(obj_annie_right);
    return false;
}

// Vael stepping round to her right brings her head round again.
void follow_vael_from_the_right(Figure& girl) {
    // Here 365 already counts as left, while `glances_away` would leave her as she is at 365.
    if (vaels_x() <= left_of_her) return girl.change_into(obj_annie_left);
    if (vaels_x() == 367 || vaels_x() == 368) girl.change_into(obj_annie_sevael);
}

// The look to the left used to keep her looking there for good, and then nobody could talk to her.
void follow_vael_from_the_left(Figure& girl) {
    if (vaels_x() > right_of_her) girl.change_into(obj_annie_right);
}

// No line at all counts as said, so the talking pose cannot wait for one that has gone.
bool her_line_is_said(Figure& girl) {
    const SpokenLine* line = obj_food_girl.first();
    const bool talking = line && line->typing();
    girl.frame_speed = talking ? 0.5 : 0;
    if (!talking) girl.frame = 0;
    return !talking;
}

// Out of the room

bool in_the_kitchen() { return global.lastroom == rooms::Kitchen; }

void set_off(Figure& girl) { girl.set_scale(in_the_kitchen() ? kitchen_size : 1); }

void wander_off(Figure& figure) {
    auto& girl = static_cast<Girl&>(figure);
    const bool walking = girl.on_path();
    if (walking) {
        const double size = std::abs(girl.scale_x);
        // Only straight right or straight left turns her; on any other heading she keeps the side
        // she last faced. The size is taken without its sign, so a mirrored -0.9 comes back as
        // 0.9.
        if (girl.direction == 0) girl.scale_x = size;
        if (girl.direction == 180) girl.scale_x = -size;
    }
    // Lower on the screen is nearer, and a smaller depth is in front. With Vael at y 300, the girl
    // at 296 goes before her and at 295 behind.
    girl.depth = girl.y > heroine_spot().y - 5 ? -3 : 1;
    footsteps(Girl::steps(), walking && is_sane());
    if (girl.x > std::min(room_size().x, 950.0)) return girl.remove();
    // Out of the television room she is gone before the right edge of its stage.
    constexpr double tv_room_way_out = 736;
    if (!in_the_kitchen() && walking && girl.x > tv_room_way_out) {
        girl.fading = true;
        return fade_away(girl, 0.1);
    }
    if (!in_the_kitchen() || !walking) return;
    // This runs each frame, and the comparison lets the stage be written and saved once and never
    // set back.
    if (global.annie < annie_stage::left_kitchen) {
        global.annie = annie_stage::left_kitchen;
        scrSave();
    }
    if (girl.path_position >= 0.6) {
        girl.fading = true;
        fade_away(girl, 0.05);
    }
}

// clang-format off
const GirlPose obj_annie_sitdown{"obj_annie_sitdown", {
    .at = chair, .scale = kitchen_size, .beats = {take_or_leave_the_chair},
}, wearing("spr_annie_sitdown"_sprite, at_the_table)};

const GirlPose obj_annie_handface{"obj_annie_handface", {
    .at = chair, .scale = kitchen_size, .beats = {forward(2), become(obj_annie_sevael)},
}, wearing("spr_annie_handface"_sprite)};

const GirlPose obj_annie_sevael{"obj_annie_sevael", {
    .at = chair, .scale = kitchen_size, .beats = {forward(2), until(glances_away)},
}, wearing("spr_annie_sevael"_sprite)};

// Later rounds start from image 4 instead of the beginning. Vael's place is checked each frame, so
// even the long rest can be broken off.
const GirlPose obj_annie_right{"obj_annie_right", {
    .at = chair, .scale = kitchen_size,
    .beats = {forward(2), rest({120, 150}), show(first_image_of_her_glance), again()},
    .each_frame = follow_vael_from_the_right,
}, wearing("spr_annie_right"_sprite)};

const GirlPose obj_annie_left{"obj_annie_left", {
    .at = chair, .scale = kitchen_size, .each_frame = follow_vael_from_the_left,
}, wearing("spr_annie_left"_sprite)};

// She always falls back to the right-hand pose, whose own check turns her left if Vael stands at
// 365 or less.
const GirlPose obj_annie_talk{"obj_annie_talk", {
    .at = chair, .scale = kitchen_size, .beats = {until(her_line_is_said), become(obj_annie_right)},
}, wearing("spr_annie_talk"_sprite)};
// clang-format on

// Held up for a moment, then into the purse, where it waits to be found. Only then may Vael thank her.
const PickupPicture obj_bigsleep{
    "obj_bigsleep",
    {.flag = nullptr, .sound = "snd_pickupstuff"_sound, .landed = let_vael_thank_annie},
    {.sprite = "spr_bigsleep"_sprite}};

// The talking pose is itself under `seated`, so it has to be ruled out separately. Sitting down
// and getting up are not, and rule themselves out.
bool she_can_be_spoken_to() { return is_sane() && seated.exists() && !obj_annie_talk.exists(); }

// clang-format off
const Hotspot obj_annieclick{"obj_annieclick", {
    .id = 11, .label = 47, .label_when = she_can_be_spoken_to, .stand = {432, 304}, .facing = Facing::left,
    .world = InWorld::sane, .guard = she_can_be_spoken_to,
    .gate = [] { return global.dialog == dialog_state::closed; },
    .ready = [] { return !obj_food_vaelgirl.exists(); },
    .lines = {{.pose = Pose::hello, .then = [](HotspotInstance&) { start_annie_talk(); }}},
    .refusals = Refusals::person,
}};
// clang-format on

// clang-format off
const GirlPose obj_annie_walk{"obj_annie_walk", {
    .beats = {act(set_off), rest(1), cycle(0.7), walk([] { return her_way(); }, 2)},
    .each_frame = wander_off,
}, wearing("spr_annie_walk"_sprite, annie_parent)};
// clang-format on

}  // namespace

// The way is stored before the walk is created, because the walk beat calls `her_way` for its
// path.
void annie::walk_out(Point from, Path (*way)()) {
    her_way = way;
    obj_annie_walk.create(from);
}

// On her first arrival she is seen sitting down, and the stage moves on at once, so the next frame
// does not seat her again. On later visits she is put straight into a seated pose.
void annie::keep_her_seat(bool& once) {
    if (global.annie == annie_stage::left_tv_room && !obj_annie_sitdown.exists()) {
        obj_annie_sitdown.create();
        global.annie = annie_stage::in_kitchen;
        scrSave();
    }
    if (global.annie == annie_stage::in_kitchen && !at_the_table.exists() && !once) {
        once = true;
        obj_annie_sevael.create();
    }
}

void annie::furnish(bool insane) {
    at_the_table.set(&Instance::visible, !insane);
    obj_annie_walk.each([insane](Instance& walk) {
        if (!static_cast<Girl&>(walk).fading) walk.visible = !insane;
    });
}

bool annie::pills_on_show() { return obj_bigsleep.exists(); }

// If Vael leaves before the walk has moved the stage on, it would stay at getting up; any other
// stage is left alone.
void annie::leave_kitchen() {
    if (global.annie == annie_stage::getting_up) global.annie = annie_stage::left_kitchen;
}

void kitchen::annie_talks() { seated.change_all_into(obj_annie_talk); }

void kitchen::annie_looks_at_vael() { seated.change_all_into(obj_annie_sevael); }

void kitchen::annie_gets_up() {
    // The flag goes first: after the change she is no longer under `seated`, and this loop would
    // not find her.
    seated.each([](Instance& pose) { static_cast<Girl&>(pose).getup = true; });
    seated.change_all_into(obj_annie_sitdown);
}

void kitchen::show_the_pills() { obj_bigsleep.create(); }
const Type& kitchen::pills_shown = obj_bigsleep;

}  // namespace vael
