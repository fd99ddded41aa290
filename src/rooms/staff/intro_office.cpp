// Doctor Halvek's office on the first evening: the consultation, aunt Grace's parcel and letter, and the
// pill. Nothing of the scene is saved, so Continue plays it again from the start.

#include "rooms/staff/intro_office.h"

#include "core/items.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/hotspot.h"
#include "hud/inventory.h"
#include "hud/item_table.h"
#include "hud/purse.h"
#include "player/forms.h"
#include "rooms/game_room.h"

namespace vael {
namespace {

const Speaker& doctor = obj_intro_docdialog;

class Office : public RoomController {
public:
    enum Timer { consultation = 1, vision = 2, nurse_speaks = 9 };
    enum class Lesson { not_begun, open_the_purse, read_the_letter, learnt };

    Lesson purse = Lesson::not_begun;
    bool movable = true;

private:
    void set_up() override {
        global.clicked = global.movable = global.dialog = global.focus = global.waypoint = 0;
        global.stoppedmoving = global.hideinv = 1;
        global.insanemode = world_mode::sane;
        start_music("m_asylum"_sound, 1);
        set_timer(consultation, 60);
    }

    void before_first_save() override {
        global.hideall = 1;
        player_parent.set(&Tracker::yy, 332);
    }

    void on_room_timer(int timer) override {
        if (timer == consultation) doctor(1).say();
        if (timer == nurse_speaks) obj_intro_nursedialog(1).say();
        if (timer == vision) first_vision.create();
    }

    // Until she has the purse, nothing else puts the inventory away.
    void play_scenes() override { set_inventory_active(inventory_open()); }
    bool locks_walking() const override { return !movable; }
};

const Object<Office> obj_officeintrosave{"obj_officeintrosave"};

// Moves the lesson on if it stands at `from`.
bool advance_lesson(Office::Lesson from, Office::Lesson to) {
    if (obj_officeintrosave.get(&Office::purse) != from) return false;
    obj_officeintrosave.set(&Office::purse, to);
    return true;
}

bool nobody_is_talking() { return !doctor.exists() && !obj_intro_vaeldialog.exists(); }

void hold_her() {
    global.hideall = 1;
    global.movable = 0;
    intro_office::allow_walking(false);
}

// The door

HotspotAction rebuke(int line) {
    return [line](HotspotInstance&) {
        global.hideall = 1;
        global.movable = 0;
        doctor(line).say();
    };
}

void rattle(HotspotInstance& door) {
    rebuke(30)(door);
    door.later(1, [](HotspotInstance&) { play_effect("snd_forcedoor"_sound); });
}

// clang-format off
const Hotspot obj_introofficedoor{"obj_introofficedoor", {
    .id = 6, .label = 20, .stand = {548, 276}, .facing = Facing::right,
    .guard = [] { return nobody_is_talking() && !vael_in_chair.exists(); },
    .lines = {{0, Pose::doorback, rattle}, {0, Pose::angry, rebuke(31)}, {0, Pose::sad, rebuke(32)}},
}};
// clang-format on

// The leaf, which only the nurse can open. It is not part of the vision.
class Door : public Instance {
    void on_timer(int /*timer*/) override {
        sprite = "spr_intro_opendoor"_sprite;
        move_to(position() + Point{1, -2});
        scale_x = -1;
        obj_nursewalk.create({540, box().bottom()});
        face(Facing::right);
    }

    void step() override {
        if (global.insanemode != world_mode::suspended) visible = is_sane();
    }
};

const Object<Door> obj_intro_officedoor{"obj_intro_officedoor"};

// The gift

void give_her_the_purse() {
    obj_hudpurse.create().on_press = [] {
        if (advance_lesson(Office::Lesson::open_the_purse, Office::Lesson::read_the_letter))
            doctor.remove_all();
    };
    // A game that was left after the letter has it in the purse already.
    global.graceletter = holds_item(item_graceletter) ? grace_letter::held : grace_letter::taken;
    advance_lesson(Office::Lesson::not_begun, Office::Lesson::open_the_purse);
    doctor(18).say();
}

// Her mother's purse is held up for a second, and then flies to its corner of the screen.
class PurseInFlight : public Instance {
    enum Timer { take_off, land };

    void created() override {
        move_to({384, 128});
        global.focus = focus_state::open;
        obj_introofficedoor.remove_all();
        play_effect("snd_hud_purse"_sound);
        set_timer(take_off, 30);
    }

    void on_timer(int timer) override {
        if (timer == land) {
            give_her_the_purse();
            return remove();
        }
        direction = heading(position(), {8, 336});
        speed = 15;
        global.focus = focus_state::closing;
        global.hideall = 0;
        set_timer(land, 26);
    }
};

const Object<PurseInFlight> obj_gracegiftpicked{
    "obj_gracegiftpicked", {.sprite = "spr_gracegiftpicked"_sprite, .depth = layer::close_up}};

void take_gift(HotspotInstance& gift) {
    hold_her();
    global.waypoint = 0;
    gift.later(1, [](HotspotInstance& lifted) {
        lifted.visible = false;
        play_effect("snd_pickup2"_sound);
        lifted.later(30, [](HotspotInstance&) {
            obj_intro_vaeldialog(24).say();
            request_pose(Pose::sad);
        });
    });
}

// clang-format off
const Hotspot obj_gracegift{"obj_gracegift", {
    .id = 1, .label = 1, .label_when = [] { return global.hideall == 0; },
    .stand = {432, 310}, .on_spot = OnSpot::walk_anyway, .facing = Facing::left,
    .guard = [] { return nobody_is_talking() && !vael_in_chair.exists() && obj_gracegift.get(&Instance::visible); },
    .lines = {{0, Pose::pickup, take_gift}},
}};
// clang-format on

// The letter, which any press puts away once it has been up for a second. With it goes the purse.
class Letter : public Instance {
public:
    // Her mother's hand, in the player's language.
    static void expect_new() { expect_sprite("spr_gracelettext"_sprite, writing()); }

private:
    static constexpr int first_look = 0;

    static int writing() { return static_cast<int>(global.language); }

    void created() override {
        global.movable = 0;
        global.focus = focus_state::open;
        global.hideinv = 1;
        play_effect("snd_paperlook"_sound);
        set_timer(first_look, 30);
    }

    void press_anywhere() override {
        if (timer_armed(first_look)) return;
        remove();
        obj_hudpurse.set(&Instance::alpha, 0);
        global.focus = focus_state::closing;
        hold_her();
        if (advance_lesson(Office::Lesson::read_the_letter, Office::Lesson::learnt)) doctor(19).say();
    }

    void draw() override {
        draw_self();
        draw_sprite("spr_gracelettext"_sprite, writing(), position());
    }
};

const Object<Letter> obj_gracebigletter{"obj_gracebigletter",
                                        {.sprite = "spr_gracebigletter"_sprite, .depth = layer::close_up}};
const ItemCloseUp letter{item_graceletter, obj_gracebigletter};

// The pill

void take_pill(HotspotInstance& pill) {
    doc_parent.remove_all();
    doctor.remove_all();
    hold_her();
    pill.later(16, [](HotspotInstance& taken) {
        taken.remove();
        heroine.change_all_into(obj_introvael_pills);
    });
}

// clang-format off
const Hotspot pill{"obj_nursepill", {
    .id = 3, .label = 1, .stand = {510, 300}, .on_spot = OnSpot::walk_anyway, .facing = Facing::right,
    .lines = {{0, Pose::pickup, take_pill}},
}, {.sprite = "spr_nursepill"_sprite, .depth = 6}};
// clang-format on

const GameRoom Officeintro{"Officeintro", obj_officeintrosave};

}  // namespace

const Type& obj_nursepill = pill;

namespace intro_office {

void allow_walking(bool allowed) { obj_officeintrosave.set(&Office::movable, allowed); }

void unwrap_gift() {
    obj_gracegift.each([](HotspotInstance& gift) {
        gift.later(5, [](HotspotInstance& wrapping) {
            wrapping.remove();
            obj_gracegiftpicked.create();
        });
    });
}

void let_nurse_in() {
    for (const HeroineForm* temper : {&obj_vael_angry_stay, &obj_vael_stand, &obj_vael_kick}) {
        temper->change_all_into(obj_player);
    }
    obj_player.set(&Instance::direction, static_cast<int>(Facing::right));
    hold_her();
    obj_intro_officedoor.set_timer(0, 1);
}

void nurse_sets_off() { obj_officeintrosave.set_timer(Office::nurse_speaks, 30); }

void start_vision(int frames_from_now) { obj_officeintrosave.set_timer(Office::vision, frames_from_now); }

}  // namespace intro_office

}  // namespace vael
