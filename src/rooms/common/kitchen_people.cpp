// The nurse behind her magazine, Gladys who will not carry coffee, and Jason on the floor. Annie has a file
// of her own, since she does not stay.

#include "conversations/kitchen.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/engine.h"
#include "hud/apparition.h"
#include "hud/hotspot.h"
#include "player/heroine.h"
#include "player/tracker.h"
#include "rooms/common/kitchen.h"

namespace vael {
namespace {

using namespace beat;

// Lips that move while a line is typed, for people who share their lines with someone else.
Beat lips_while(bool (*speaking)(), int resting_image) {
    return until([speaking, resting_image](Figure& figure) {
        const SpokenLine* line = obj_food_nurse.first();
        const bool talking = speaking() && line && line->typing();
        figure.frame_speed = talking ? 0.5 : 0;
        if (!talking) figure.frame = resting_image;
        return false;
    });
}

bool the_nurse_is_speaking() { return obj_food_nurse.exists() && !gladys_is_speaking(); }

// The nurse

const Object<Figure> kitchen_nurse{"kitchen_nurse", {.abstract = true}};
const Object<Figure> reading{"nurse_reading", {.parent = &kitchen_nurse, .abstract = true}};

Traits nurse_wearing(Sprite sprite, const Type& parent = reading) {
    return {.parent = &parent, .sprite = sprite, .depth = 6};
}

extern const Person obj_kitchennurse, obj_nursedown, obj_nurseup, obj_nursetalk;

// clang-format off
const Person obj_kitchennurse{"obj_kitchennurse", {
    .beats = {forward(2), rest({50, 120, 70}), become(obj_nursedown)},
}, nurse_wearing("spr_kitchennurse"_sprite)};

const Person obj_nursedown{"obj_nursedown", {
    .beats = {forward(2), rest({50, 120, 70}), become(obj_nurseup)},
}, nurse_wearing("spr_nursedown"_sprite)};

const Person obj_nurseup{"obj_nurseup", {
    .beats = {forward(2), act(sound("snd_newsread"_sound)), rest({120, 200}), become(obj_nursedown)},
}, nurse_wearing("spr_nurseup"_sprite)};

const Person obj_nursetalk{"obj_nursetalk", {
    .beats = {lips_while(the_nurse_is_speaking, 0)},
}, nurse_wearing("spr_nursetalk"_sprite, kitchen_nurse)};
// clang-format on

bool nurse_is_silent() { return !obj_food_nurse.exists() && !obj_food_vael.exists(); }

// clang-format off
const Hotspot obj_nurseclick{"obj_nurseclick", {
    .id = 10, .label = 7, .stand = {592, 352}, .facing = Facing::right,
    .world = InWorld::sane, .gate = [] { return global.dialog == dialog_state::closed; },
    .ready = nurse_is_silent,
    .lines = {{.then = [](HotspotInstance&) { start_nurse_talk(); }}},
    .cycles = {{.when = [] { return global.nursetalk == kitchen_nurse::never_asked; },
                .lines = {{.pose = Pose::hello, .then = [](HotspotInstance&) { start_nurse_talk(); }}}}},
    .refusals = Refusals::person,
}};
// clang-format on

// Gladys, the old nurse, fetched in from the ward to be asked a favour

const Object<Figure> gladys{"gladys", {.abstract = true}};

constexpr Point by_the_table{400, 375};
constexpr double gladys_size = 0.96;
constexpr double gone_by = 0.9;  // of her way to the door

Traits gladys_wearing(Sprite sprite) { return {.parent = &gladys, .sprite = sprite, .depth = -4}; }

extern const Person obj_gladys_blink;

bool gladys_speaks() { return gladys_is_speaking(); }

// In front of the table and of Vael until she is past them both.
void trudge_out(Figure& walk) {
    walk.depth = walk.y > heroine_spot().y ? -6 : 1;
    footsteps("snd_nursestep"_sound, walk.on_path());
    if (walk.path_position < gone_by) return;
    "snd_nursestep"_sound.stop();
    global.tkaffe = coffee_errand::unwatched;
    scrSave();
    global.hideall = 0;
    walk.remove();
    kitchen::nurse_goes_back_to_reading();
}

// clang-format off
const Person obj_gladys_blink{"obj_gladys_blink", {
    .at = by_the_table, .scale = gladys_size,
    .beats = {forward(2), rest(90), show(0), again()},
}, gladys_wearing("spr_oldnurse_standblink"_sprite)};

const Person obj_gladys_talk{"obj_gladys_talk", {
    .at = by_the_table, .scale = gladys_size,
    .beats = {lips_while(gladys_speaks, 0)},
}, gladys_wearing("spr_oldnurse_talkvael"_sprite)};

const Person obj_gladys_walkKitchen{"obj_gladys_walkKitchen", {
    .scale = gladys_size,
    .beats = {cycle(0.9), walk([] { return "oldnursepath2_5"_path; }, 4)},
    .each_frame = trudge_out,
}, gladys_wearing("spr_oldnurse_walking"_sprite)};
// clang-format on

// Jason, who would rather be dead, and his shadow, which shows why

class Boy : public HotspotInstance {
public:
    void step() override {
        HotspotInstance::step();
        const SpokenLine* line = obj_jason_speak.first();
        const bool talking = line && line->typing() && is_sane();
        if (talking != talking_) {
            sprite = talking ? "spr_jason_talk"_sprite : "spr_jason"_sprite;
            frame = 0;
            talking_ = talking;
        }
        frame_speed = is_insane() ? 0 : 0.5;
        if (is_insane()) frame = 0;
    }

private:
    bool talking_ = false;
};

// clang-format off
const Family<Boy> obj_jason{"obj_jason", {
    .id = 23, .label = 56, .label_when = is_sane, .stand = {288, 352}, .facing = Facing::left,
    .world = InWorld::sane,
    .lines = {{.then = [](HotspotInstance&) { start_jason_talk(); }}},
    .refusals = Refusals::person,
}, {.sprite = "spr_jason"_sprite}};

// Before each of its lines the thought that was on the line goes.
void clear_thought(HotspotInstance&) { global.message = 0; }

// Jason's shadow sways to and fro, one image every other frame, and never rests.
class SwayingShadow : public ApparitionInstance {
public:
    void created() override {
        ApparitionInstance::created();
        frame_speed = 0;
    }

    void step() override {
        ApparitionInstance::step();
        if (++frames_ % 2 != 0) return;
        const int last = sprite.last_frame();
        if (last <= 0) return;
        if (frame >= last) heading_ = -1;
        if (frame <= 0) heading_ = 1;
        frame += heading_;
    }

private:
    int frames_ = 0;
    int heading_ = 1;
};

const Family<SwayingShadow> obj_jasonmonster{"obj_jasonmonster", {
    .id = 24, .label = 57, .stand = {260, 352}, .facing = Facing::left, .voice = Voice::insane,
    .lines = {{.row = 22, .pose = Pose::pickup, .then = clear_thought},
              {.row = 23, .pose = Pose::shun, .then = clear_thought},
              {.row = 24, .pose = Pose::sad, .then = clear_thought}},
}, {.depth = 3}};

// In the insane world she is in her chair still, and has been for some time.
const Hotspot obj_kitchendead{"obj_kitchendead", {
    .id = 17, .label = 6, .stand = {528, 336}, .facing = Facing::right, .world = InWorld::insane,
    .gate = [] { return global.dialog == dialog_state::closed; },
    .lines = {{106, Pose::shun}, {107, Pose::stand}, {108, Pose::angry}},
}};
// clang-format on

}  // namespace

void kitchen_people::furnish(bool insane) {
    reading.set_active(!insane);
    obj_nurseclick.set_active(!insane);
    obj_kitchendead.set_active(insane);
    obj_jasonmonster.set_active(insane);
}

void kitchen_people::bring_gladys() { obj_gladys_blink.create(); }

bool kitchen_people::gladys_is_here() { return gladys.exists(); }

void kitchen::nurse_looks_up() { reading.change_all_into(obj_nursetalk); }

void kitchen::nurse_goes_back_to_reading() { obj_nursetalk.change_all_into(obj_kitchennurse); }

void kitchen::gladys_talks() { gladys.change_all_into(obj_gladys_talk); }

// Whether she has finished shaking her head or not.
void kitchen::gladys_leaves() { gladys.change_all_into(obj_gladys_walkKitchen); }

}  // namespace vael
