/*
 * Keeps the boy eating at his table, turns him up to talk, and carries through the trade of the
 * drawing for his cane. His poses fall under two parents, so that a talk can turn him up or send
 * him back to his plate without knowing which pose he is in. The trade lives in two globals:
 * showing the drawing moves `candraw` to `handed_over` and `takecane` to `allowed`, which lets the
 * cane be picked up. His answer to a greeting is chosen from the same two values.
 */
#include "rooms/common/blond_boy.h"

#include "conversations/blond_boy.h"
#include "core/effect.h"
#include "core/items.h"
#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/random.h"
#include "engine/room.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "rooms/closeup.h"
#include "text/message_line.h"

namespace vael {
namespace {

using namespace beat;

constexpr Point at_his_table{470, 292};
constexpr Point beside_him{396, 336};
constexpr int lips_shut = 9;

const Sound munching = "snd_damieat"_sound;

// He counts his spoonfuls, and finishes a plate in two, four or five.
class Boy : public Figure {
public:
    int amount = 0;
    int maxamount = 4;
    int murmurs = 0;  // before he blinks again
};
using BoyPose = Family<Boy>;

const Object<Boy> blond_parent{"blond_parent", {.abstract = true}};
// Turned to Vael: a talk may turn him back to his plate.
const Object<Boy> at_table_talk{"blond_talking", {.parent = &blond_parent, .abstract = true}};
// Not talking: a talk turns him up to her.
const Object<Boy> at_his_plate{"blond_at_plate", {.parent = &blond_parent, .abstract = true}};

extern const BoyPose obj_blond_eat, obj_blond_lookup, obj_blond_blinkdown, obj_blond_talkblink,
    obj_blond_talk, obj_blond_lookdown;

Traits wearing(const Type& parent, Sprite sprite) { return {.parent = &parent, .sprite = sprite}; }

// The spoon goes from plate to mouth, he chews a few times, and when the plate is done he bangs it.
int eat(Figure& figure, int call) {
    auto& boy = static_cast<Boy&>(figure);
    if (call == 0) {
        boy.frame = 0;
        boy.amount = 0;
        boy.maxamount = 4;
        // Stopped before it is played, so that the sound starts afresh together with image 0.
        munching.stop();
        if (is_sane()) play_effect(munching);
        return 2;
    }
    // Outside the sane world the meal stands still with its count kept, and he looks again on the
    // next call. Only the insane world puts him back to image 0.
    if (!is_sane()) {
        if (is_insane()) boy.frame = 0;
        return 1;
    }
    // Images 26 to 34 are the chewing. With `maxamount` at 2 he is sent back to 26 twice, so the
    // stretch plays three times before he goes on to 40 and a new plate, whose count is drawn
    // there.
    if (boy.frame == 34 && boy.amount < boy.maxamount) {
        boy.frame = 26;
        ++boy.amount;
    } else if (boy.frame >= 40) {
        play_effect(munching);
        boy.frame = 0;
        boy.amount = 0;
        boy.maxamount = choose({2, 4, 5});
    } else {
        boy.frame += 1;
    }
    return 2;
}

// Between blinks his mouth moves while he has something to say.
int murmur(Figure& figure, int call) {
    constexpr int open = 5;
    constexpr int shut = 4;
    constexpr int pace = 3;
    auto& boy = static_cast<Boy&>(figure);
    // Drawn once for each round, as the number of calls: 30 calls at a pace of 3 make a wait of 90
    // before the next blink.
    if (call == 0) boy.murmurs = choose({30, 40});
    if (call >= boy.murmurs) return 0;
    const SpokenLine* line = obj_kitchen_blond.first();
    // While a line is being typed, images 4 and 5 take turns; with no line, or a finished one, the
    // mouth goes to 4 and stays.
    figure.frame = line && line->typing() && figure.frame == shut ? open : shut;
    return pace;
}

void from_the_last_image(Figure& figure) { figure.frame = figure.sprite.last_frame(); }

// clang-format off
const BoyPose obj_blond_eat{"obj_blond_eat",
    {.at = at_his_table, .beats = {eat}},
    wearing(at_his_plate, "spr_blond_eat"_sprite)};

// Half the time he goes straight to talking, and otherwise through a blink into
// `obj_blond_talkblink`.
const BoyPose obj_blond_lookup{"obj_blond_lookup",
    {.at = at_his_table, .beats = {forward(2), act([](Figure& boy) {
        boy.change_into(random_int(0, 1) == 0 ? static_cast<const Type&>(obj_blond_talk) : obj_blond_blinkdown);
    })}},
    wearing(at_table_talk, "spr_blond_lookup"_sprite)};

const BoyPose obj_blond_blinkdown{"obj_blond_blinkdown",
    {.at = at_his_table, .beats = {forward(2), become(obj_blond_talkblink)}},
    wearing(at_table_talk, "spr_blond_blinkdown"_sprite)};

// Goes round without end, so he stays here until `answers`, `keeps_talking` or `back_to_his_meal`
// changes him.
const BoyPose obj_blond_talkblink{"obj_blond_talkblink",
    {.at = at_his_table, .beats = {forward(2, 4), murmur, show(0), again()}},
    wearing(at_table_talk, "spr_blond_talkblink"_sprite)};

const BoyPose obj_blond_talk{"obj_blond_talk",
    {.at = at_his_table, .beats = {lips(obj_kitchen_blond, lips_shut)}},
    wearing(at_table_talk, "spr_blond_talk"_sprite)};

// The looking down is the sprite played backwards, which is why it is first set to its last image.
const BoyPose obj_blond_lookdown{"obj_blond_lookdown",
    {.at = at_his_table, .beats = {act(from_the_last_image), backward(2), become(obj_blond_eat)}},
    wearing(at_his_plate, "spr_blond_lookdown"_sprite)};
// clang-format on

void turn_him_up() { at_his_plate.change_all_into(obj_blond_lookup); }

bool he_is_silent() { return !obj_kitchen_blond.exists(); }

// `turn_him_up` reaches only the poses at his plate, so if he is already turned to Vael he keeps
// the pose he has.
void start(int line) {
    global.clicked = 0;
    global.hideall = 1;
    turn_him_up();
    obj_kitchen_blond(line).say();
}

// The drawing, held up for him

class ShownDrawing : public CloseUp {
public:
    static Traits traits() {
        return {.sprite = "spr_paintingclose"_sprite, .depth = CloseUp::traits().depth};
    }

    void created() override {
        CloseUp::created();
        move_to(room_centre());
        // The trade is settled and saved as the drawing appears, not when it is put away, so
        // leaving the game while it is on show does not undo it.
        global.candraw = drawing_trade::handed_over;
        global.takecane = cane::allowed;
        scrSave();
        end_marker();
        play_effect("snd_paperlook"_sound);
        alpha = 0;
        set_timer(looking, 60);
    }

    void step() override {
        CloseUp::step();
        rise(alpha, 0.1);
    }

    void press_anywhere() override {
        // Presses are ignored until the timer has run out, so the press that opened the drawing,
        // or one right after it, cannot close it.
        if (timer_armed(looking)) return;
        // Closing removes this object, so what follows works on globals alone. `hideall` is set
        // after it, so that giving the room back cannot clear it before the talk.
        close();
        global.hideall = 1;
        request_pose(Pose::gugga);
        start(blond_opening::the_drawing);
        global.candraw = drawing_trade::handed_over;
        scrSave();
    }

private:
    static constexpr int looking = 0;
};
const Object<ShownDrawing> obj_paintingclose{"obj_paintingclose"};

// What can be clicked

bool cane_is_his() { return global.takecane == cane::forbidden; }

// Three states of the trade have an opening: not begun, drawing asked for, and drawing handed over
// with the cane released. In any other mix he says nothing. The `>` and `>=` tests rely on the
// stages being numbered in story order.
void greet(HotspotInstance&) {
    if (global.takecane == cane::forbidden && global.candraw == 0) return start(blond_opening::leave_me_be);
    if (global.takecane > cane::forbidden && global.candraw >= drawing_trade::handed_over)
        return start(blond_opening::well_met);
    if (global.candraw == drawing_trade::asked_for && cane_is_his()) {
        global.buttonpressed = 0;
        start(blond_opening::where_is_it);
    }
}

void show_drawing(HotspotInstance&) { obj_paintingclose.create(); }

// Showing the drawing releases the cane, so this turns false from then on and the drawing cannot
// be handed over twice.
bool drawing_can_be_shown() { return is_sane() && cane_is_his() && he_is_silent(); }

// clang-format off
const Hotspot obj_blondyclick{"obj_blondyclick", {
    .id = 2, .label = 46, .stand = beside_him, .facing = Facing::right,
    .ready = [] { return is_insane() || he_is_silent(); },
    .sane   = {{.pose = Pose::hello, .then = greet}},
    .insane = {{117, Pose::pickup}, {118, Pose::startled}, {119, Pose::shun}},
    .items = {{item_drawing, {.pose = Pose::pickup, .then = show_drawing}, drawing_can_be_shown}},
    .refusals = Refusals::person,
}};
// clang-format on

// The cane, which is his sword

bool cane_takes_presses() { return is_sane() && (global.takecane == cane::allowed || global.candraw == 0); }

// The two cases match those in `cane_takes_presses`. In between, when the drawing has been asked
// for but the cane is still forbidden, neither applies and the guard keeps presses away.
void reach_for_cane(HotspotInstance& cane) {
    if (global.takecane == cane::allowed) {
        scrSave();
        global.clicked = 0;
        // `pick_up` only builds the handler; the second pair of brackets runs it on the cane at
        // once.
        return pick_up({.flag = &global.takecane, .code = cane::taken, .sound = "snd_pickupstuff"_sound})(
            cane);
    }
    if (global.candraw == 0) start(blond_opening::hands_off);
}

class Cane : public HotspotInstance {
public:
    void created() override {
        HotspotInstance::created();
        // On a visit after the cane was taken, it goes again as soon as it is created.
        if (global.takecane >= cane::taken) remove();
    }

    void step() override {
        HotspotInstance::step();
        // Set after the base step, so that this has the last word on whether the cane is seen.
        visible = is_sane();
    }
};

// clang-format off
const Family<Cane> obj_walkingstick{"obj_walkingstick", {
    .id = 1, .label = 42, .label_when = cane_takes_presses, .stand = {304, 290}, .facing = Facing::right,
    .world = InWorld::sane, .guard = cane_takes_presses, .ready = he_is_silent,
    .lines = {{.pose = Pose::pickup, .then = reach_for_cane}},
}};
// clang-format on

const Object<> obj_castleontable{"obj_castleontable", {.sprite = "spr_castleontable"_sprite, .depth = 5}};
const Object<> obj_blondboymelt{"obj_blondboymelt", {.sprite = "spr_blondboymelt"_sprite, .depth = 4}};

}  // namespace

void blond_boy::looks_up() { turn_him_up(); }

// Works only on the blinking pose; in any other the call changes nothing. Looking down first leads
// back into that same pose, while the other choice goes straight to talking.
void blond_boy::answers(bool looking_down_first) {
    obj_blond_talkblink.change_all_into(looking_down_first ? static_cast<const Type&>(obj_blond_blinkdown)
                                                           : obj_blond_talk);
}

void blond_boy::keeps_talking() { obj_blond_talkblink.change_all_into(obj_blond_talk); }

// Whatever pose a talk has left him in, he goes back to his plate.
void blond_boy::back_to_his_meal() { at_table_talk.change_all_into(obj_blond_lookdown); }

void blond_boy::furnish(bool insane) {
    // Runs every frame, hence `ensure` and not `create`. The stage is already reached when the
    // drawing is held up, so it lies on the table by the time the close-up is put away.
    if (global.candraw >= drawing_trade::handed_over) obj_castleontable.ensure({407, 243});
    if (insane) {
        obj_blondboymelt.ensure({439, 196});
    } else {
        obj_blondboymelt.remove_all();
    }
}

// `eat` stops the munching only when it begins afresh, so whoever takes him from his plate can end
// it through this.
void blond_boy::stop_eating_sound() { munching.stop(); }

}  // namespace vael
