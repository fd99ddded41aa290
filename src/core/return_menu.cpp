#include "core/return_menu.h"

#include "core/effect.h"
#include "core/fades.h"
#include "core/layers.h"
#include "core/rooms.h"
#include "core/story.h"
#include "core/upper_layers.h"
#include "engine/engine.h"

namespace vael {
namespace {

constexpr Point button_place{8, 8};
constexpr double button_alpha = 0.5;
constexpr double faintest_live_button = 0.4;
constexpr double fading_step = 0.1;

// An unseen patch over one of the question's answers.
struct AnswerPlace {
    Point on_screen;
};

class Answer : public Member<AnswerPlace> {
public:
    static Traits traits() { return {.sprite = "spr_returnanswer"_sprite, .visible = false}; }
    void created() override { step(); }
    void step() override { move_to(view() + record().on_screen); }
};

class Yes : public Answer {
public:
    void release() override { go_to("mainmenu"); }
};

const Family<Yes> obj_returnyes{"obj_returnyes", {{488, 237}}};

class No : public Answer {
public:
    void release() override {
        obj_returnmenu.remove_all();
        set_timer(0, 2);
    }

    // The press may also have landed on a thing behind the question.
    void on_timer(int /*number*/) override {
        remove();
        remove_hotspot_markers();
        global.clicked = 0;
    }
};

const Family<No> obj_returnno{"obj_returnno", {{287, 237}}};

// For a screen that only leads back to the main menu.
class BackButton : public Instance {
public:
    void release() override { leave_for("mainmenu"); }
    void back_key() override { leave_for("mainmenu"); }
    void step() override { set_scale(under_pointer() ? 1.03 : 1); }
};

const Object<BackButton> obj_backbutt{"obj_backbutt", {.sprite = "spr_backbutt"_sprite}};

}  // namespace

class ReturnQuestion : public Instance {
public:
    void created() override {
        obj_returnyes.create();
        obj_returnno.create();
        alpha = 0;
        frame = language_frame(global.language);
        set_timer(too_soon_to_close, 30);
    }

    void back_key() override {
        if (timer_armed(too_soon_to_close)) return;
        remove();
        obj_returnno.remove_all();
    }

    // Yes leads to the menu, whose pictures are decoded while the question shows: taken as the menu first
    // showed, its background cost that frame 20 ms and more at full HD.
    void step() override {
        if (current_room().name() == room_name(rooms::MazeGame)) global.canmovy = 0;
        rise(alpha, fading_step);
        expect_room_ahead("mainmenu");
    }

    void draw() override {}
    void draw_gui() override { draw_sprite(sprite, frame, screen.centre(), look()); }

    void removed() override {
        obj_returnyes.remove_all();
        global.canmovy = 1;
    }

private:
    enum Timer { too_soon_to_close };
};

const Object<ReturnQuestion> obj_returnmenu{"obj_returnmenu",
                                            {.sprite = "spr_returnmenu"_sprite, .depth = layer::question}};

void MenuButton::created() {
    move_to(view() + button_place);
    alpha = button_alpha;
}

void MenuButton::press() {
    if (alpha >= faintest_live_button) obj_returnmenu.ensure();
}

void MenuButton::step() {
    move_to(view() + button_place);
    if (screen_free()) {
        rise(alpha, fading_step, button_alpha);
    } else if (alpha > 0) {
        alpha -= fading_step;
    }
}

void MenuButton::draw_gui() { draw_sprite(sprite, 0, button_place, look()); }

const Object<MenuButton> obj_menubut{"obj_menubut", {.sprite = "spr_menubut"_sprite}};

}  // namespace vael
