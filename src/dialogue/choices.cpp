/*
 * Runs the window in which the player picks one of two answers. The window rises and sinks with
 * global.dialog and brings the portrait and the moths along, while Conversation creates the
 * buttons. These riders take their height from the window at every step, so its top_ carries them
 * too. A press goes through ChoiceButton::press(), which speaks the answer and sets
 * global.buttonpressed, and no further press counts until that is back at 0, as await_answer()
 * sets it.
 */
#include "dialogue/choices.h"

#include "core/layers.h"
#include "core/return_menu.h"
#include "core/story.h"
#include "dialogue/conversation.h"
#include "engine/engine.h"

namespace vael {
namespace {

constexpr double window_left = 48;
constexpr double window_top_line = 396;
constexpr double window_speed = 9;
constexpr double button_drop = 68;
constexpr double marker_drop = 37;
constexpr double portrait_inset = 330;

constexpr double column_of(Side side) { return side == Side::a ? 232 : 610; }

// Needs a window in the room, for the result of first() is used without a test. Whatever calls
// this has to be created after the window.
Point window_place() { return obj_dialogwin.first()->position(); }

// Vael's face in the locket. She blinks while the window is open.
class Portrait : public Instance {
public:
    void created() override {
        frame = unblinking;
        step();
    }

    void step() override {
        move_to(window_place() + Point{portrait_inset, 0});
        // The exchange arms the timer just once for each opening; the closed state below resets it
        // for the next.
        if (global.dialog == dialog_state::open && !std::exchange(blinking_, true))
            set_timer(start_blink, pace);
        if (global.dialog == dialog_state::closed) blinking_ = false;
        if (global.kisulin == cat_look) sprite = "spr_minicatface"_sprite;
        alpha = global.dialog == dialog_state::closed ? 0 : 1;
    }

    // A blink starts at frame 0, moves on every 2 frames up to the last one, then rests on frame 5
    // for 60, 90 or 120 frames. Once the window has closed, blinking_ is false and next_image sets
    // no further timer, which ends the chain.
    void on_timer(int timer) override {
        if (timer == start_blink) {
            frame = 0;
            set_timer(next_image, pace);
        } else if (blinking_ && !on_last_frame()) {
            frame += 1;
            set_timer(next_image, pace);
        } else if (blinking_) {
            frame = between_blinks;
            set_timer(start_blink, choose({60, 90, 120}));
        }
    }

private:
    enum Timer { next_image, start_blink };
    static constexpr int pace = 2;
    static constexpr int unblinking = 4;
    static constexpr int between_blinks = 5;
    static constexpr int cat_look = 2;

    bool blinking_ = false;
};

const Object<Portrait> obj_minivaelface{
    "obj_minivaelface", {.sprite = "spr_minivaelface"_sprite, .depth = layer::choice_window - 1}};

// The moth over an answer, which opens its wings when that answer is chosen.
class Moth : public Member<Side> {
public:
    static Traits traits() {
        return {.sprite = "spr_choicemarker"_sprite, .depth = layer::choice_window - 1};
    }
    void created() override { step(); }
    void step() override { move_to({column_of(record()), window_place().y + marker_drop}); }
};

const Family<Moth> obj_diaA{"obj_diaA", Side::a};
const Family<Moth> obj_diaB{"obj_diaB", Side::b};

class Window : public Instance {
public:
    void created() override {
        // Placed first, because the riders created next read the window's position in their own
        // created().
        place();
        obj_minivaelface.create();
        obj_diaA.create();
        obj_diaB.create();
    }

    void step() override {
        // It also sinks when a talk ends before it is down, or it would stay stranded on the screen.
        const bool wanted = global.dialog == dialog_state::opening || global.dialog == dialog_state::open;
        if (wanted && top_ > window_top_line) top_ -= window_speed;
        if (!wanted && top_ < screen.height) top_ += window_speed;

        // The exact comparison works because top_ starts at screen.height and moves up and down by
        // the same whole 9, so it comes back to that very value. With a fractional speed, rounding
        // could make it miss.
        if (global.dialog == dialog_state::closing && top_ == screen.height)
            global.dialog = dialog_state::closed;
        if (global.dialog == dialog_state::opening && top_ > window_top_line)
            global.dialog = dialog_state::open;
        place();
    }

    void draw() override {
        if (top_ < screen.height) draw_self();
    }

private:
    void place() { move_to(view() + Point{window_left, top_}); }

    double top_ = screen.height;
};

const Object<Window> window_type{"obj_dialogwin",
                                 {.sprite = "spr_dialogwin"_sprite, .depth = layer::choice_window}};

}  // namespace

const Type& obj_dialogwin = window_type;

const Object<ChoiceButton> button_parent{"button_parent", {.abstract = true}};

Traits ChoiceButton::traits() { return {.parent = &button_parent, .depth = layer::choice_window - 1}; }

bool ChoiceButton::ready() const { return shown && global.buttonpressed == 0 && screen.contains(position()); }

void ChoiceButton::created() {
    mask = "spr_choicebutton"_sprite;
    step();
}

void ChoiceButton::step() { move_to({column_of(record().side), window_place().y + button_drop}); }

void ChoiceButton::press() {
    if (obj_returnmenu.exists() || !shown || global.buttonpressed != 0) return;
    const auto [conversation, side] = record();
    const Choice* choice = conversation->choice(side, switch1);
    if (!choice) return;

    // The old lines go before the answer is spoken, so that it is not dismissed with them.
    conversation->dismiss();
    choice->answer.say();
    (side == Side::a ? obj_diaA : obj_diaB).set(&Instance::frame, 1);
    global.buttonpressed = 1;
    if (choice->pose != Pose::none) request_pose(choice->pose);
    if (choice->closing) global.dialog = dialog_state::closing;
    // Runs last, so that what it changes of the state set above stands.
    if (choice->work) choice->work();
}

void ChoiceButton::draw() {
    const auto [conversation, side] = record();
    if (!shown && !conversation->setting().choices_always_legible) return;
    // The set number is the index into the texts as well as the key by which press() finds the
    // choice.
    const std::string_view text = conversation->choice_texts(side)[switch1];
    draw_text(text, {x + 1, y - 13}, {.colour = black, .alpha = 0.3, .align = Align::centre});
    draw_text(text, {x, y - 14}, {.colour = speech_colour, .align = Align::centre});
}

void show_choices(bool shown) { button_parent.set(&ChoiceButton::shown, shown); }

void await_answer() {
    obj_diaA.set(&Instance::frame, 0);
    obj_diaB.set(&Instance::frame, 0);
    global.buttonpressed = 0;
}

}  // namespace vael
