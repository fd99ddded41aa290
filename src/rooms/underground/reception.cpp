// The reception, up the stairs from the operations corridor: the night nurse's desk, the key board behind it,
// the alarm's keypad beside the front door. While the nurse watches the board Vael cannot get past the
// stairhead; in the insane world the desk is empty, and a stolen key can go back on its hook. Something
// hangs above the cupboards there, and a blanket lies on the floor that should not be lifted.

#include "rooms/underground/reception.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/ambience.h"
#include "core/critters.h"
#include "core/fades.h"
#include "core/global.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/shakes.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "player/forms.h"
#include "player/heroine.h"
#include "rooms/closeup.h"
#include "rooms/game_room.h"
#include "rooms/writings.h"
#include "text/message_line.h"

namespace vael {
namespace {

bool key_return_is(int state) { return global.keyreturn == state; }
bool nurse_watching() { return key_return_is(key_return::at_work) && is_sane(); }
bool free_to_look() { return global.keyreturn >= key_return::key_back || is_insane(); }
bool pressable() { return !inventory_open() && global.hideall == 0; }

constexpr Point entrance_spot{192, 368};

// Every form she may be standing in is put back at the stairhead, facing the room.
void hold_at_entrance() {
    for (const HeroineForm* form : {&obj_vael_blink, &obj_vael_stand, &obj_vael_pickup, &obj_vael_panic}) {
        form->each([](Heroine& vael) {
            vael.move_to(entrance_spot);
            vael.scale_x = -std::abs(vael.scale_x);
        });
    }
    obj_player.each([](Heroine& vael) {
        global.stoppedmoving = 1;
        vael.end_path();
        vael.move_to(entrance_spot);
        vael.scale_x = -std::abs(vael.scale_x);
    });
    face(Facing::right);
}

// The keypad by the front door, up close

std::array<int, alarm_code.size()> typed{};

bool code_complete() {
    return std::ranges::all_of(typed, [](int digit) { return digit > 0; });
}
bool code_right() { return typed == alarm_code; }
void clear_code() { typed.fill(0); }

class Keypad;
extern const Object<Keypad> obj_biglarm;
const Object<> larm_parent{"larm_parent"};
const CloseButton obj_resclose{"obj_resclose", {596, 28}};

class Keypad : public CloseUp {
public:
    void created() override;
    void close() override {
        larm_parent.remove_all();
        clear_code();
        CloseUp::close();
    }
};
const Object<Keypad> obj_biglarm{"obj_biglarm", {.sprite = "spr_biglarm"_sprite}};

class DigitButton : public Instance {
public:
    int digit = 0;

    void press() override {
        if (global.larm == alarm_state::code_entered) return;
        set_scale(0.95);
        play_effect("snd_larmbutton"_sound);
        for (int& slot : typed) {
            if (slot == 0) {
                slot = digit;
                break;
            }
        }
    }
    void release_anywhere() override { set_scale(1); }
};
const Traits key_traits{.parent = &larm_parent, .sprite = "spr_lb"_sprite, .depth = layer::close_up - 2};
const Object<DigitButton> obj_lb1{"obj_lb1", key_traits}, obj_lb2{"obj_lb2", key_traits},
    obj_lb3{"obj_lb3", key_traits}, obj_lb4{"obj_lb4", key_traits}, obj_lb5{"obj_lb5", key_traits},
    obj_lb6{"obj_lb6", key_traits}, obj_lb7{"obj_lb7", key_traits}, obj_lb8{"obj_lb8", key_traits},
    obj_lb9{"obj_lb9", key_traits};
const std::array keys{&obj_lb1, &obj_lb2, &obj_lb3, &obj_lb4, &obj_lb5,
                      &obj_lb6, &obj_lb7, &obj_lb8, &obj_lb9};

// One grid, inside the keypad's well: 1 2 3 over 4 5 6 over 7 8 9.
constexpr std::array<Point, 9> button_places = [] {
    constexpr Point first{343, 174};
    constexpr double pitch = 84;
    std::array<Point, 9> places{};
    for (std::size_t key = 0; key < places.size(); ++key) {
        const std::size_t row = key / 3, column = key % 3;
        places[key] = {first.x + pitch * static_cast<double>(column),
                       first.y + pitch * static_cast<double>(row)};
    }
    return places;
}();

int language_frame() {
    switch (global.language) {
    case Language::eng: return 0;
    case Language::ger: return 1;
    case Language::rus: return 2;
    case Language::esp: return 3;
    }
    return 0;
}

class EntryDisplay;
extern const Object<EntryDisplay> obj_new_larmpanel;

// "Enter the code", until the first key is pressed.
class KeypadLabel : public Instance {
public:
    void step() override {
        if (typed[0] > 0) {
            obj_new_larmpanel.create(Point{364, 77});
            return remove();
        }
        frame = language_frame();
    }
};
const Object<KeypadLabel> obj_larmtext{
    "obj_larmtext", {.parent = &larm_parent, .sprite = "spr_larmtext"_sprite, .depth = layer::close_up - 2}};

// Accepted or refused, for a moment.
class Verdict : public Instance {
public:
    void created() override { set_timer(0, 20); }
    void on_timer(int) override { fading_ = true; }
    void step() override;

private:
    bool fading_ = false;
};
const Object<Verdict> obj_new_aok{
    "obj_new_aok", {.parent = &larm_parent, .sprite = "spr_new_aok"_sprite, .depth = layer::close_up - 4}};

// The little window over the keys, with a star for every digit typed.
class EntryDisplay : public Instance {
public:
    int wrong = 0;

    void step() override {
        if (wrong == 0) return;
        Instance& verdict = obj_new_aok.create(Point{327, 77});
        verdict.frame = wrong == 1 ? 1 : 0;
        wrong = 0;
    }
    void draw() override {
        Instance::draw();
        for (std::size_t place = 0; place < typed.size(); ++place) {
            if (typed[place] > 0)
                draw_sprite("spr_new_star"_sprite, 0, {x + 10 + 22.0 * static_cast<double>(place), y + 8});
        }
    }
};
const Object<EntryDisplay> obj_new_larmpanel{
    "obj_new_larmpanel",
    {.parent = &larm_parent, .sprite = "spr_new_larmpanel"_sprite, .depth = layer::close_up - 3}};

void Verdict::step() {
    if (!fading_) return;
    alpha -= 0.1;
    if (alpha > 0) return;
    obj_new_larmpanel.set(&EntryDisplay::wrong, 0);
    remove();
}

// The keypad's own two lamps, red while the alarm is armed.
class KeypadLamp : public Instance {
public:
    bool green = false;
    void step() override {
        const bool armed = global.larm == alarm_state::armed;
        alpha = armed != green ? 1 : 0;
    }
};
const Object<KeypadLamp> obj_biggreen{
    "obj_biggreen", {.parent = &larm_parent, .sprite = "spr_biggreen"_sprite, .depth = layer::close_up - 2}};
const Object<KeypadLamp> obj_bigred{
    "obj_bigred", {.parent = &larm_parent, .sprite = "spr_bigred"_sprite, .depth = layer::close_up - 2}};

void Keypad::created() {
    CloseUp::created();
    offer(obj_resclose);
    move_to({427, 20});
    for (std::size_t key = 0; key < button_places.size(); ++key) {
        DigitButton& button = keys[key]->create(button_places[key]);
        button.digit = static_cast<int>(key) + 1;
        button.frame = static_cast<double>(key);
    }
    obj_larmtext.create(Point{323, 79});
    obj_biggreen.create(Point{513, 69}).green = true;
    obj_bigred.create(Point{474, 69});
}

// The panel on the wall, which opens the keypad once nobody is watching.
class AlarmPanel : public HotspotInstance {
public:
    void press() override {
        if (global.larm != alarm_state::armed) return;
        if (nurse_watching() && pressable()) {
            end_marker();
            show_thought(watched_[next_ % watched_.size()]);
            ++next_;
            return;
        }
        HotspotInstance::press();
    }

private:
    static constexpr std::array watched_{140, 141, 142};
    std::size_t next_ = 0;
};

// clang-format off
const Family<AlarmPanel> obj_alarm{"obj_alarm", {
    .id = 8, .label = 103, .label_when = [] { return global.larm == alarm_state::armed; },
    .stand = {626, 300}, .facing = Facing::right, .eye = Point{660, her_lines_y}, .world = InWorld::sane,
    .guard = [] { return global.larm == alarm_state::armed && global.keyreturn >= key_return::key_back; },
    .lines = {{0, Pose::wonder, [](HotspotInstance&) { obj_biglarm.ensure(); }}},
    .opens = &obj_biglarm,
}};
// clang-format on

// The key board behind the desk, with one hook empty.
void hang_the_key_back(HotspotInstance&) {
    play_effect("snd_takekeys1"_sound);
    global.cellarkey = 3;
    global.keyreturn = key_return::key_back;
    scrSave();
}

class KeyBoard : public HotspotInstance {
public:
    // While she watches, Vael only looks at it from the stairhead.
    void press() override {
        if (!nurse_watching() || !pressable()) return HotspotInstance::press();
        end_marker();
        face(Facing::right);
        if (global.use > 0 && global.marked == 31) return show_thought(5);
        if (global.use > 0) return show_nowork_line();
        show_thought(looks_[next_ % looks_.size()]);
        ++next_;
    }

private:
    static constexpr std::array looks_{176, 177, 178};
    std::size_t next_ = 0;
};

// The cupboard keeps her still on its spot at every press, also one that it does not take.
class HeldOnItsSpot : public HotspotInstance {
public:
    void press() override {
        HotspotInstance::press();
        if (heroine_spot() == stand) global.movable = 0;
    }
};

// clang-format off
const Family<KeyBoard> obj_reskeys{"obj_reskeys", {
    .id = 7, .label = 105, .label_when = [] { return global.keyreturn <= key_return::at_work; },
    .stand = {626, 300}, .facing = Facing::right,
    .lines = {{176, Pose::unsure}, {177, Pose::unsure}, {178, Pose::unsure}},
    .cycles = {{.when = [] { return global.keyreturn > key_return::at_work; }, .lines = {{219, Pose::unsure}}}},
    .items = {{.item = 31, .answer = {220, Pose::pickup, hang_the_key_back},
               .when = [] { return key_return_is(key_return::at_work); }}},
}};

// The reception's furniture, which she looks at once the nurse no longer keeps her at the stairhead.
const Hotspot obj_ressoffa{"obj_ressoffa", {
    .id = 66, .label = 50, .stand = {560, 336}, .facing = Facing::right, .guard = free_to_look,
    .lines = {{226, Pose::wonder}, {227, Pose::wonder}, {228, Pose::wonder}},
}};
const Family<HeldOnItsSpot> obj_resbyra{"obj_resbyra", {
    .id = 3, .label = 59, .stand = {300, 360}, .facing = Facing::left, .world = InWorld::sane,
    .guard = [] { return global.keyreturn >= key_return::key_back; },
    .lines = {{351, Pose::roid}, {352, Pose::roid}, {353, Pose::roid}},
}};
const Hotspot obj_babyshake{"obj_babyshake", {
    .id = 4, .label = 104, .stand = {248, 372}, .facing = Facing::left, .guard = free_to_look,
    .lines = {{354, Pose::wonder}, {355, Pose::roid}, {356, Pose::sad}},
}};
const Hotspot obj_resbordclick{"obj_resbordclick", {
    .id = 5, .label = 1, .labelled = Labelled::while_free, .stand = {488, 330}, .facing = Facing::left,
    .eye = Point{488, 196}, .guard = free_to_look,
    .lines = {{357, Pose::unsure}, {358, Pose::gugga}, {359, Pose::angry}},
}};
const Hotspot obj_recepthylla{"obj_recepthylla", {
    .id = 2, .label = 102, .stand = {368, 373}, .facing = Facing::left, .eye = Point{256, 144},
    .guard = free_to_look,
    .lines = {{348, Pose::pickup}, {349, Pose::unsure}, {350, Pose::unsure}},
}};

// Out through the front door, once the nurse has gone and the alarm is quiet.
const Hotspot obj_resdoor{"obj_resdoor", {
    .id = 6, .label = 20, .stand = {590, 290}, .world = InWorld::sane,
    .guard = [] { return global.keyreturn >= key_return::key_back; },
    .exit = {.to = rooms::lastentry, .with_item = true},
}};

// Down the stairs to the operations corridor. She is held right at their head, so she leaves at once.
const Hotspot obj_receptop{"obj_receptop", {
    .id = 1, .label = 20, .stand = entrance_spot, .eye = Point{118, 176}, .deaf_to_items = true,
    .exit = {.to = rooms::operations, .walk_out = [](HotspotInstance&) {
        play_effect("snd_walkupstairs"_sound, 0.9, 1);
        walk_out_to(rooms::operations);
    }},
}};
// clang-format on

// The desk, while the nurse sits at it: what Vael thinks from the stairhead. Every desk area shares one
// cycle, which starts again at every visit.
int desk_thought = 0;

class DeskView : public Instance {
public:
    void press() override {
        if (global.focus != 0 || obj_recnurse_speak.exists() || !nurse_watching() || inventory_open()) return;
        face(Facing::right);
        if (global.clicked != 7 && global.clicked != 8 && global.clicked != 17) {
            if (global.use == 0) {
                show_thought(169 + desk_thought % 4);
                ++desk_thought;
            } else {
                show_nowork_line();
            }
        }
        end_marker();
    }
};
const Object<DeskView> obj_receptclick{"obj_receptclick"};

// The nurse herself, while she sits at her desk. Her thoughts on her start again with each new pose.
int nurse_thought = 0;

class NurseAtDesk : public Instance {
public:
    void press() override {
        if (global.focus != 0 || !(obj_nurse_work1.exists() || obj_nurse_work2.exists())) return;
        global.clicked = 17;
        if (global.use == 0 && !inventory_open()) {
            show_thought(173 + nurse_thought % 3);
            set_timer(thought_over, 1);
            // The eye blinks over her for a frame: the click is forgotten in the next.
            if (obj_eye.exists()) {
                end_marker();
            } else {
                obj_eye.create(Point{424, 120});
            }
        } else if (global.use > 0 && global.stoppedmoving == 1 && global.marked > 0) {
            show_nowork_line();
            global.clicked = 0;
            face(Facing::right);
            set_timer(reaches_out, 1);
        }
    }
    void on_timer(int number) override {
        if (number == reaches_out) return request_pose(Pose::pickup);
        global.clicked = 0;
        nurse_thought = (nurse_thought + 1) % 3;
    }
    void step() override {
        if (under_pointer() && (obj_nurse_work1.exists() || obj_nurse_work2.exists())) global.item = 7;
    }

private:
    enum Timer { thought_over, reaches_out };
};
const Object<NurseAtDesk> obj_nurse_deskclick{"obj_nurse_deskclick"};

// The telephone: its receiver lifted until she hangs up.
class Telephone : public Instance {
public:
    void created() override { frame = global.keyreturn >= key_return::at_work ? 0 : 1; }
};
const Object<Telephone> obj_resphone{"obj_resphone"};

const Object<> obj_nurse_legs{"obj_nurse_legs"};
const Object<> obj_nurse_skjol{"obj_nurse_skjol"};
const Object<> obj_nurse_shadow{"obj_nurse_shadow"};

// The key, back on its hook.
const Object<> obj_rescelkey{"obj_rescelkey"};

// The insane world's reception

// clang-format off
const Hotspot obj_hangnurse{"obj_hangnurse", {
    .id = 11, .label = 109, .stand = {368, 373}, .facing = Facing::left, .eye_drop = 80,
    .world = InWorld::insane,
    .lines = {{206, Pose::shun}, {207, Pose::shun}, {208, Pose::shun}},
}};
// clang-format on

namespace infant {  // global.crazygirltalk
constexpr int covered = 0;
constexpr int touched = 1;
constexpr int uncovering = 2;
constexpr int uncovered = 3;
}  // namespace infant

void touch_the_blanket(HotspotInstance&) {
    play_effect("snd_ch1_halvekup"_sound);
    global.crazygirltalk = infant::touched;
}

// clang-format off
const Hotspot obj_infant{"obj_infant", {
    .id = 21, .label = 110, .stand = {368, 373}, .facing = Facing::left, .eye = Point{320, 304},
    .world = InWorld::insane,
    .lines = {{209, Pose::shun}, {210, Pose::unsure}, {211, Pose::sad}},
    .cycles = {{.when = [] { return global.crazygirltalk == infant::covered; },
                .lines = {{0, Pose::pickup, touch_the_blanket}}}},
    .item_pose = Pose::sad,
}};
// clang-format on

// Drawn away at the first touch, and never laid back.
class InfantBlanket : public Instance {
public:
    void created() override {
        // A game left while it was being drawn away would find it stuck: count it as drawn.
        if (global.crazygirltalk == infant::uncovering) {
            global.crazygirltalk = infant::uncovered;
            scrSave();
        }
    }
    void on_timer(int) override {
        if (!on_last_frame()) {
            frame += 1;
            return set_timer(0, 2);
        }
        if (done_) return;
        done_ = true;
        global.crazygirltalk = infant::uncovered;
        scrSave();
    }
    void step() override {
        if (global.crazygirltalk == infant::touched) {
            global.crazygirltalk = infant::uncovering;
            set_timer(0, 1);
        }
        if (global.crazygirltalk == infant::uncovered) frame = sprite.last_frame();
    }

private:
    bool done_ = false;
};
const Object<InfantBlanket> obj_infanttacke{"obj_infanttacke"};

const Object<> obj_rectrail{"obj_rectrail"};
// Where the plaster has come off the wall, the closet's old brick shows through.
const Object<> obj_stadtegel{"obj_stadtegel"};

// Flies over the bundle on the floor: they go on circling in the sane world too, where nobody sees them.
class ReceptionFlies : public Instance {
public:
    void created() override { frame_speed = 0.8; }
    void step() override {
        if (is_sane()) alpha = 0;
        if (is_insane()) alpha = 1;
    }
};
const Object<ReceptionFlies> obj_receptflies{"obj_receptflies"};
const Object<> obj_resdesk{"obj_resdesk"};
const Object<> obj_alarmgone{"obj_alarmgone"};

// The room

class ReceptionRoom : public RoomController {
public:
    ReceptionRoom() : RoomController({.first_save = 1}) {}

    void press_anywhere() override {
        if (!key_return_is(key_return::at_work) || is_insane()) return;
        face(Facing::right);
        obj_player.each([](Heroine& vael) {
            vael.end_path();
            vael.path_speed = 0;
            vael.path_position = 0;
            vael.frame_speed = 0;
        });
        request_pose(Pose::stand);
        global.movable = 0;
        global.stoppedmoving = 1;
    }

protected:
    enum Timer { held = 2, call = 3, keypad_closes = 4, scene = 5, keypad_gone = 8 };

    void set_up() override {
        clear_code();
        desk_thought = 0;
        held_ = false;
        if (global.keyreturn < key_return::nurse_gone) set_timer(held, 5);
        if (key_return_is(key_return::first_arrival)) {
            obj_longfade.create();
            force_sane();
            set_timer(call, 20);
            set_timer(scene, 2);
        }
        if (global.larm == alarm_state::code_entered) {
            global.larm = alarm_state::off;
            scrSave();
        }
    }

    void on_room_timer(int number) override {
        switch (number) {
        case held:
            held_ = true;
            request_pose(Pose::stand);
            break;
        case call: obj_recnurse_speak(1, {300, her_lines_y}).say(); break;
        case keypad_closes:
            global.hideall = 0;
            obj_resclose.remove_all();
            larm_parent.remove_all();
            obj_biglarm.remove_all();
            if (global.focus == focus_state::open) global.focus = focus_state::closing;
            global.larm = alarm_state::off;
            set_timer(keypad_gone, 2);
            scrSave();
            break;
        case scene:
            global.hideall = 1;
            obj_vibrate.set(&Tremor::shake, Tremor::Phase::waiting);
            held_ = true;
            break;
        case keypad_gone:
            global.hideall = 0;
            global.movable = 0;
            break;
        default: break;
        }
    }

    void play_scenes() override {
        if (key_return_is(key_return::nurse_gone) && global.hideall == 0) held_ = false;
        if (key_return_is(key_return::first_arrival)) force_sane();
        check_the_code();
        if (is_sane() && global.hideall == 0) {
            if (key_return_is(key_return::key_back)) {
                hold_at_entrance();
                global.hideall = 1;
                if (!obj_recnurse_speak.exists()) obj_recnurse_speak(8, {200, her_lines_y}).say();
            }
            if (global.keyreturn < key_return::nurse_gone && held_) hold_at_entrance();
        }
        obj_rescelkey.set_active(key_return_is(key_return::key_back));
    }

    void furnish(bool insane) override {
        if (!insane && global.keyreturn < key_return::nurse_gone) held_ = true;
        if (insane) held_ = false;
        for (const Type* thing :
             std::initializer_list<const Type*>{&obj_stadtegel, &obj_endofmaze, &obj_rectrail, &obj_alarmgone,
                                                &obj_hangnurse, &obj_infant, &obj_infanttacke})
            thing->set_active(insane);
        obj_alarm.set_active(!insane);
        obj_resdesk.set(&Instance::frame, insane ? 1 : 0);
        const bool nurse_seated = !insane && !key_return_is(key_return::nurse_gone);
        for (const Type* piece : std::initializer_list<const Type*>{
                 &obj_nurse_work1, &obj_nurse_work2, &obj_nurse_legs, &obj_nurse_skjol, &obj_nurse_shadow})
            piece->set_active(nurse_seated);
        keep_critters(insane, {.flies = true});
    }

    bool locks_walking() const override {
        return obj_biglarm.exists() || held_ || global.insanemode == world_mode::switching;
    }

private:
    // Whatever turned the world, the call is heard in the sane one, and without the insane drone.
    static void force_sane() {
        if (global.insanemode != world_mode::sane) stop_insane_sounds();
        global.insanemode = world_mode::sane;
    }

    void check_the_code() {
        if (code_right()) {
            play_effect("snd_larmdone"_sound);
            obj_new_larmpanel.set(&EntryDisplay::wrong, -1);
            global.hascodenote = 5;
            show_thought(168);
            obj_resclose.set(&Instance::alpha, 0);
            global.larm = alarm_state::code_entered;
            set_timer(keypad_closes, 60);
            scrSave();
            clear_code();
        }
        if (code_complete()) {
            play_effect("snd_larmfail"_sound);
            obj_new_larmpanel.set(&EntryDisplay::wrong, 1);
            show_closeup_thought(57);
            clear_code();
        }
    }

    bool held_ = false;
};

}  // namespace

namespace reception {

void back_to_work() { nurse_thought = 0; }

void receiver_down() {
    obj_resphone.each([](Instance& phone) { phone.frame = 0; });
}

void chair_empties() {
    obj_nurse_legs.remove_all();
    obj_nurse_skjol.remove_all();
    obj_nurse_shadow.remove_all();
}

}  // namespace reception

namespace {

const Object<ReceptionRoom> obj_receptsave{"obj_receptsave"};
const GameRoom reception_room{"reception", obj_receptsave};

}  // namespace
}  // namespace vael
