// The night guard: his paper, his talk, his supper, his sleep, and the coffee that drives him out.

#include "rooms/staff/guard.h"

#include "conversations/guard.h"
#include "core/effect.h"
#include "core/items.h"
#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/room.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "player/heroine.h"
#include "rooms/closeup.h"

namespace vael {

const Object<Figure> guard_parent{"guard_parent", {.abstract = true}};

namespace {

using namespace beat;

constexpr Point before_him{400, 304};
constexpr int guard_id = 8;
constexpr int rests_on = 3;  // his talking poses' closed mouth

// Seated at his desk, between his paper and the room.
const Object<Figure> at_his_paper{"guard_idle", {.parent = &guard_parent, .abstract = true}};
const Object<Figure> talking_to_her{"guard_talking", {.parent = &guard_parent, .abstract = true}};

Traits seated(Sprite sprite, const Type& parent = guard_parent) {
    return {.parent = &parent, .sprite = sprite, .depth = 9};
}

extern const Person obj_guard_sitblink, obj_guard_reads, obj_guard_touchread, obj_guard_talkblink,
    obj_guard_standtalk, obj_guard_paperdown;
void fall_asleep_where(Point seat);

void turn_the_page(Figure&) {
    // Once the coffee has gone over him there is no paper left to read.
    if (global.kaffe < pickup_flag::given_up) play_effect("snd_newsread"_sound);
}

void back_to_blinking(Figure& guard) {
    if (!obj_guard_speak.exists()) guard.change_into(obj_guard_sitblink);
}

// His supper

void starts_eating(Figure&) {
    global.guardtalk = guard_stage::eating;
    global.smallkeytalk = 1;
    scrSave();
}

void chews(Figure& guard) {
    guard.visible = is_sane();
    Achievements& achievements = platform().achievements;
    if (achievements.running() && !achievements.unlocked("ACH_DRUGGER")) achievements.unlock("ACH_DRUGGER");
}

void nods_off(Figure& guard) {
    global.guardtalk = guard_stage::asleep;
    fall_asleep_where(guard.position());
    guard.remove();
}

// The coffee

void drop_the_paper(Figure&) { obj_guard_paperdown.create({308, 236}); }

void speaks_up(Figure&) { obj_guard_speak(guard_opening::stands_up).counting_from(60).say(); }

// Out past the lamps to the hall, growing as he comes nearer.
void strides(Figure& guard) {
    if (is_insane()) return guard.remove();
    constexpr double full_size = 1.05;
    if (guard.x >= 445 && guard.scale_y < full_size)
        guard.set_scale(std::min(full_size, guard.scale_y + 0.005));
    if (guard.x >= 445) guard.depth = -1;
    footsteps("snd_ch1_manstep"_sound, guard.path_position < 1);
    // Gone before he reaches the right edge of the stage.
    if (guard.x > 690) fade_away(guard, 0.1);
}

// He blinks two or three times, with a pause after each, and straight after the last goes back to reading.
void counts_a_blink(Figure& guard) {
    if (!guard.rounds_left) guard.rounds_left = random_int(2, 3);
    if (--*guard.rounds_left == 0) guard.change_into(obj_guard_reads);
}

// clang-format off
const Person obj_guard_sitblink{"obj_guard_sitblink",
    {.beats = {forward(2), act(counts_a_blink), show(4), rest({30, 60}), again()}},
    seated("spr_guard_sitblink"_sprite, at_his_paper)};

const Person obj_guard_reads{"obj_guard_reads",
    {.beats = {forward(2), rest({90, 60}), become(obj_guard_touchread)}},
    seated("spr_guard_reads"_sprite, at_his_paper)};

const Person obj_guard_touchread{"obj_guard_touchread",
    {.beats = {forward(2), act(turn_the_page), rest({45, 60}), become(obj_guard_sitblink)}},
    seated("spr_guard_touchread"_sprite, at_his_paper)};

// Turned in his chair, to tell her something; he goes back to his paper when he has said it.
const Person obj_guard_talkright{"obj_guard_talkright",
    {.beats = {lips(obj_guard_speak, rests_on)}, .each_frame = back_to_blinking},
    seated("spr_guard_talkright"_sprite, talking_to_her)};

// Looking up from the paper at her, for as long as they talk.
const Person obj_guard_talkblink{"obj_guard_talkblink",
    {.beats = {lips(obj_guard_speak, rests_on)}},
    seated("spr_guard_talkblink"_sprite, talking_to_her)};

const Person obj_guard_turnvael{"obj_guard_turnvael",
    {.beats = {forward(2), become(obj_guard_talkblink)}},
    seated("spr_guard_turnvael"_sprite)};

// He takes a bite, savours it, takes another, and nods off over the rest.
const Person obj_guard_eats{"obj_guard_eats",
    {.beats = {act(starts_eating), forward(2, 25), rest(60), backward(2, 20), rest(30), forward(2),
               act(nods_off)},
     .each_frame = chews},
    seated("spr_guard_eats"_sprite)};

const Person obj_guard_standup{"obj_guard_standup",
    {.beats = {forward(2), become(obj_guard_standtalk)}, .on_reaching = {{5, drop_the_paper}}},
    seated("spr_guard_standup"_sprite)};

const Person obj_guard_standtalk{"obj_guard_standtalk",
    {.at = Point{340, 308}, .beats = {act(speaks_up), lips(obj_guard_speak, 0)}},
    {.parent = &guard_parent, .sprite = "spr_guard_standtalk"_sprite, .depth = 4}};

const Person obj_guard_walk{"obj_guard_walk",
    {.beats = {cycle(0.8), walk([] { return "guardpath"_path; }, 3), cycle(0), show(0)},
     .each_frame = strides},
    {.parent = &guard_parent, .sprite = "spr_guard_walk"_sprite, .depth = 4}};

// His paper, off his lap and on the floor, where it stays.
const Person obj_guard_paperdown{"obj_guard_paperdown",
    {.beats = {forward(2)}, .each_frame = [](Figure& paper) { paper.visible = is_sane(); }},
    {.sprite = "spr_guard_paperdown"_sprite, .depth = 8}};
// clang-format on

// The cup that went over him, in pieces where it fell.
class BrokenCup : public Instance {
public:
    void created() override { move_to({304, 258}); }
    void step() override { visible = is_sane(); }
};
const Object<BrokenCup> obj_brokencafe{"obj_brokencafe", {.sprite = "spr_brokencafe"_sprite, .depth = 8}};

// The spilt coffee, seen close: it takes a second to sink in, and then the hand that lets go ends it.
class Spill : public CloseUp {
public:
    void created() override {
        CloseUp::created();
        move_to(room_centre());
        obj_brokencafe.ensure();
        play_effect("snd_coffeebreak"_sound);
        set_timer(sinking_in, 30);
    }

    void hold_anywhere() override {
        if (timer_armed(sinking_in)) return;
        close();
        global.hideall = 1;
        at_his_paper.change_all_into(obj_guard_standup);
    }

private:
    static constexpr int sinking_in = 0;
};
const Object<Spill> obj_spilltkaffe{"obj_spilltkaffe", {.sprite = "spr_spilltkaffe"_sprite}};

// Asleep with his chin on his chest, which is the one time he can be passed. He answers where he was
// clicked while awake, and not over his desk.
const Hotspot obj_guard_sleepclick{"obj_guard_sleepclick",
                                   {
                                       .id = guard_id,
                                       .label = 39,
                                       .stand = before_him,
                                       .facing = Facing::left,
                                       .world = InWorld::sane,
                                       .lines = {{165, Pose::evil}, {166, Pose::evil}, {167, Pose::evil}},
                                   },
                                   {.sprite = "guardroom/obj_guardclick"_sprite}};

const Sound snore = "snd_guardsleep"_sound;

void breathes(Figure& guard) {
    guard.visible = is_sane();
    is_sane() ? loop_effect(snore) : snore.stop();
}

// A breath in and out, and a long pause before the next.
const Person obj_guard_sleep{"obj_guard_sleep",
                             {.beats = {forward(4), show(0), rest(60), again()}, .each_frame = breathes},
                             seated("spr_guard_sleep"_sprite)};

const Type& sleeping_guard() { return obj_guard_sleep; }

// His answers

bool they_have_met() {
    return global.guardtalk >= guard_stage::met || global.smallkeytalk > 0 || global.grabber > 0;
}
bool he_is_awake() { return global.guardtalk != guard_stage::gone; }
bool he_wants_coffee() { return global.guardtalk == guard_stage::wants_coffee; }

void take_the_screen() {
    global.hideall = 1;
    global.movable = 0;
}

void ask_for_the_key(HotspotInstance&) {
    global.hideall = 1;
    obj_guard_vael(guard_opening::first_request, {224, 92}).say();
}

Answer his_answer(int line) {
    return {.then = [line](HotspotInstance&) {
        global.hideall = 1;
        obj_guard_speak(line, {200, 80}).say();
    }};
}

void offer_the_bun_again(HotspotInstance&) {
    take_the_screen();
    obj_guard_speak(guard_opening::still_no_coffee).say();
}

void hold_out_the_bun(HotspotInstance&) {
    take_the_screen();
    offer_the_bun();
}

void hand_him_the_coffee(HotspotInstance&) {
    take_the_screen();
    obj_guard_vael(guard_opening::coffee, {284, 128}).say();
}

// clang-format off
const Hotspot obj_guardclick{"obj_guardclick", {
    .id = guard_id, .label = 38, .label_when = he_is_awake,
    .stand = before_him, .facing = Facing::left, .world = InWorld::sane, .guard = he_is_awake,
    .cycles = {
        {[] { return global.guardtalk == guard_stage::not_met; }, {{.then = ask_for_the_key}}},
        {[] { return true; }, {his_answer(6), his_answer(7), his_answer(8)}},
    },
    .items = {
        {item_poisondonut, {.then = offer_the_bun_again}, he_wants_coffee},
        {item_poisondonut, {.then = hold_out_the_bun}, they_have_met},
        // While he eats he has his hands full, and the coffee would only be refused.
        {item_coffee, {.then = hand_him_the_coffee},
         [] { return they_have_met() && global.guardtalk != guard_stage::eating; }},
    },
    .refusals = Refusals::person,
}};
// clang-format on

// The click object's place, for the one that answers while he sleeps.
constexpr Point where_he_is_clicked{242, 128};

void fall_asleep_where(Point seat) {
    obj_guard_sleep.create(seat);
    obj_guardclick.remove_all();
    obj_guard_sleepclick.ensure(where_he_is_clicked);
}

}  // namespace

// What the talks ask of him

void guard::look_up() { at_his_paper.change_all_into(obj_guard_talkblink); }
void guard::turn_to_her() { at_his_paper.change_all_into(obj_guard_talkright); }
void guard::back_to_reading() { obj_guard_talkblink.change_all_into(obj_guard_touchread); }
void guard::end_warning() { obj_guard_talkright.change_all_into(obj_guard_touchread); }
void guard::eat_the_bun() { obj_guard_talkright.change_all_into(obj_guard_eats); }
void guard::spill_the_coffee() { obj_spilltkaffe.create(room_centre()); }
const Type& guard::spill = obj_spilltkaffe;

void guard::walk_out() {
    for (Instance* standing : obj_guard_standtalk.all()) {
        standing->remove();
        obj_guard_walk.create({336, 308});
    }
}

void guard::turn_to_the_keys() { at_his_paper.change_all_into(obj_guard_turnvael); }

void guard::furnish(bool insane) {
    if (global.guardtalk == guard_stage::asleep && !sleeping_guard().exists()) {
        for (Instance* seated : at_his_paper.all()) {
            seated->remove();
            fall_asleep_where(seated->position());
        }
    }
    // In the other world his chair is empty, and nothing of his stirs: not even the rustle of his paper.
    at_his_paper.set_active(!insane);
    obj_guard_paperdown.set_active(!insane);
    talking_to_her.set(&Instance::visible, !insane);
    if (global.guardtalk == guard_stage::gone) {
        obj_brokencafe.ensure();
        // Only a resumed game finds him gone with his paper still in his hands.
        at_his_paper.each([](Instance& guard) { guard.remove(); });
        // A paper put away with the sane world is not a paper gone.
        if (!insane && !obj_guard_paperdown.exists() && !obj_guard_standup.exists()) {
            obj_guard_paperdown.create({308, 240}).frame = 3;
        }
    }
}

void guard::leave() {
    if (global.guardtalk == guard_stage::eating) global.guardtalk = guard_stage::asleep;
    "snd_guardsleep"_sound.stop();
}

}  // namespace vael
