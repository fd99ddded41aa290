#include "rooms/ward/lock_box.h"

#include <algorithm>
#include <string>

#include "core/effect.h"
#include "core/items.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/save.h"
#include "engine/engine.h"
#include "hud/item_table.h"
#include "player/tracker.h"
#include "rooms/closeup.h"
#include "text/message_line.h"

namespace vael {
namespace {

bool combination_is_set();

struct WheelRecord {
    double Global::*digit;
    Point at;  // Of the top of its digit.
};

void draw_wheel_digit(int digit, Point at) {
    draw_text(std::to_string(digit), at, {.align = Align::centre, .scale = 1.5});
}

// Turns one way only. The wheel itself is part of the box's picture.
class Wheel : public Member<WheelRecord> {
public:
    static Traits traits() { return {.depth = layer::close_up - 1}; }

    int digit() const { return static_cast<int>(global.*record().digit); }

    void created() override {
        move_to(record().at);
        area = Rect{-32, -52, 64, 104};  // With the little picture above it.
        global.*record().digit = 0;
    }

    void press() override {
        if (combination_is_set()) return;
        global.*record().digit = (digit() + 1) % 10;
        play_effect("snd_inv_button"_sound);
    }

    void step() override { label_close_up(*this); }

    void draw() override { draw_wheel_digit(digit(), position()); }
};

const Family<Wheel> one{"one", {&Global::puzzleboxone, {375, 242}}};
const Family<Wheel> two{"two", {&Global::puzzleboxtwo, {440, 242}}};
const Family<Wheel> three{"three", {&Global::puzzleboxthree, {506, 242}}};
const Family<Wheel> four{"four", {&Global::puzzleboxfour, {575, 242}}};
constexpr std::array wheels{&one, &two, &three, &four};

bool combination_is_set() {
    return std::ranges::equal(wheels, lock_box_combination, {},
                              [](const Family<Wheel>* wheel) { return global.*wheel->record().digit; });
}

// Stands a moment where the box was, and flies to its place in the HUD.
class FreedBottle : public Instance {
public:
    void created() override {
        move_to(sprite.home());
        global.focus = focus_state::open;
        play_effect("snd_theredpill"_sound);
        set_timer(0, admired_frames);
    }

    void on_timer(int) override {
        follow(Path{{position(), landing}}, flight_speed);
        global.focus = focus_state::closing;
    }

    void step() override {
        if (path_position > fades_from) fade_away(*this, 0.1);
        if (active()) return;
        global.showpuzzlebox = lock_box::emptied;
        global.haspills = 1;
        global.focus = focus_state::none;
        scrSave();
    }

private:
    static constexpr int admired_frames = 42;
    static constexpr Point landing{736, 288};
    static constexpr double flight_speed = 12;
    static constexpr double fades_from = 0.6;  // of the way
};

const Object<FreedBottle> obj_getpillbottle{"obj_getpillbottle",
                                            {.sprite = "spr_getpillbottle"_sprite, .depth = layer::close_up}};
const CloseButton obj_closebox{"obj_closebox", {623, 117}};

// Unlike other close-ups it leaves the room undimmed, and the scene lock to the room's controller.
class LockBox : public CloseUp {
public:
    void created() override { move_to(sprite.home()); }

    // Once open, the wheels take no more turns, but they still stand at the combination that opened it
    // (also when she comes back to a box left open, when no wheel has been made).
    void draw() override {
        CloseUp::draw();
        if (!is_open()) return;
        for (std::size_t wheel = 0; wheel < wheels.size(); ++wheel)
            draw_wheel_digit(lock_box_combination[wheel], wheels[wheel]->record().at);
    }

    void step() override {
        global.hideinv = 1;
        if (global.showpuzzlebox == lock_box::solved) return open();
        // Said again in every frame until it springs open, so that it keeps its place among what is decoded.
        if (timer_armed(spring_open)) return expect_sprite("spr_puzzleboxopen"_sprite);
        if (combination_is_set()) return unlock();
        if (!obj_closebox.exists()) offer(obj_closebox);
    }

    void on_timer(int) override {
        global.showpuzzlebox = lock_box::solved;
        global.clicked = 0;
    }

    void press() override {
        if (!is_open()) return;
        global.pickupbox = pickup_flag::given_up;
        scrSave();
        remove();
        obj_getpillbottle.create();
    }

    // She gives up for now, with a thought about where the combination might be.
    void close() override {
        global.showpuzzlebox = lock_box::hidden;
        show_thought(choose({28, 29, 30}));
        global.movable = global.hideall = global.clicked = 0;
        request_pose(Pose::stand);
    }

private:
    static constexpr int spring_open = 0;
    static constexpr int opened_thought = 31;

    bool is_open() const { return sprite == "spr_puzzleboxopen"_sprite; }

    void unlock() {
        obj_closebox.remove_all();
        play_effect("snd_unlock1"_sound);
        request_pose(Pose::stand);
        set_timer(spring_open, 30);
        expect_sprite("spr_puzzleboxopen"_sprite);
    }

    void open() {
        if (is_open()) return;
        sprite = "spr_puzzleboxopen"_sprite;
        play_effect("snd_openmetal"_sound);
        show_thought(opened_thought);
    }
};

const Object<LockBox> obj_puzzleboxclosed{"obj_puzzleboxclosed", {.sprite = "spr_puzzleboxclosed"_sprite}};
// Using the tin from the purse opens it here.
const ItemCloseUp in_hand{item_puzzlebox, obj_puzzleboxclosed, ItemCloseUp::Button::use};

// Once made, a piece is only put to sleep, so the wheels keep their digits until she leaves the room.
void show(const Type& piece, bool shown) {
    piece.set_active(shown);
    if (shown) piece.ensure();
}

}  // namespace

void keep_lock_box() {
    for (const Type* wheel : wheels) show(*wheel, global.showpuzzlebox == lock_box::shown);
    show(obj_puzzleboxclosed, lock_box_up() && !obj_getpillbottle.exists());
}

}  // namespace vael
