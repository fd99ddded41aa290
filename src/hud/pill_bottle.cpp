#include "hud/pill_bottle.h"

#include "core/ambience.h"
#include "core/dressing.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/return_menu.h"
#include "core/save.h"
#include "core/shakes.h"
#include "core/story.h"
#include "core/tints.h"
#include "engine/engine.h"
#include "hud/hud_piece.h"
#include "hud/marker.h"
#include "player/heroine.h"

namespace vael {
namespace {

constexpr Point rest{750, 314};
constexpr double hidden_x = 884;
constexpr double leaving_speed = 8;
constexpr double return_speed = 20;

constexpr int switch_timer = 0;
constexpr int lead_in_timer = 2;

void put_in_place(Instance& bottle) {
    bottle.move_to(rest);
    bottle.set_scale(0.9);
}

// Slides it away or back, and shows the picture that goes with the world.
void keep_in_place(Instance& bottle) {
    if (hud_sent_away() || inventory_open()) {
        if (bottle.x < hidden_x) bottle.x = std::min(bottle.x + leaving_speed, view().x + hidden_x);
    } else if (hud_may_return() && bottle.x > rest.x) {
        bottle.x = std::max(bottle.x - return_speed, view().x + rest.x);
    }
    bottle.frame = is_sane() ? 0 : 1;
}

void play_bang() { play_effect("snd_redrumbang"_sound, 0.96, 1); }

// A press on it now would be taken.
bool in_reach(const Instance& bottle) {
    return bottle.alpha == 1 && bottle.x < view().x + hidden_x && !obj_returnmenu.exists();
}

class ViewBottle : public Instance {
public:
    void created() override { put_in_place(*this); }

    void step() override {
        if (global.haspills == 0) alpha = 0;
        keep_in_place(*this);
        // Its press turns the world at once, either way.
        if (in_reach(*this) && (is_sane() || is_insane())) offer_other_world();
    }

    void press() override {
        if (alpha != 1 || obj_returnmenu.exists() || !(is_sane() || is_insane())) return;
        is_sane() ? turn_insane() : turn_sane();
        flash_once(bars_into_sanity);
    }

private:
    static void turn_insane() {
        start_insane_ambience();
        play_bang();
        global.sawtoilet = 1;
        scrSave();
        global.insanemode = world_mode::insane;
    }

    static void turn_sane() {
        global.insanemode = world_mode::sane;
        stop_tremor();
    }
};

const Object<ViewBottle> view_bottle{"obj_wcpillbottle",
                                     {.sprite = "spr_pillbottle"_sprite, .depth = layer::hud}};

}  // namespace

const Type& obj_wcpillbottle = view_bottle;

const Object<PillBottle> obj_pillbottle{
    "obj_pillbottle", {.parent = &pills_parent, .sprite = "spr_pillbottle"_sprite, .depth = layer::hud}};

void PillBottle::created() {
    put_in_place(*this);
    if (global.haspills == 0) obj_pillbottle.deactivate();
}

void PillBottle::press() {
    if (obj_returnmenu.exists()) return;
    global.clicked = 0;
    if (alpha != 1 || player_parent.get(&Tracker::vaelmad) || global.hideall != 0) return;

    if (click == State::ready && is_sane()) {
        global.insanemode = world_mode::switching;
        click = State::pressed;
        play_effect("snd_theredpill"_sound);
    }
    if (click == State::insane) click = State::ready;
    if (is_insane()) turn_sane();
    if (global.dialog == dialog_state::closing) global.dialog = dialog_state::closed;
}

void PillBottle::step() {
    if (click == State::pressed) swallow();
    keep_in_place(*this);
    // The way back comes at once, so what the sane world brings out is made ready while a press could end the
    // other world. The way in has the pill's 50 to 70 frames: the other world held beside this one for a
    // whole visit (up to 3.7 million pixels at full HD, in the lounge) would leave no room for what else the
    // room expects, its inventory among it.
    const bool takes_a_press = !player_parent.get(&Tracker::vaelmad) && global.hideall == 0;
    if (is_insane() && in_reach(*this) && takes_a_press) offer_other_world();
}

void PillBottle::on_timer(int number) {
    if (number == lead_in_timer) play_lead_in();
    if (number == switch_timer) turn_insane();
}

void PillBottle::swallow() {
    click = State::swallowing;
    // While the pill takes hold the world is turning: the room's overlays and its things make ready what they
    // wear in the other world.
    set_timer(switch_timer, random_int(50, 70));
    set_timer(lead_in_timer, 1);
    request_pose(Pose::pills);
    freeze_heroine();
}

void PillBottle::play_lead_in() {
    bang_follows_ = choose({true, false});
    play_effect(bang_follows_ ? "snd_redruminvert"_sound : "snd_enterredrumclock"_sound, 0.8, 1);
}

void PillBottle::turn_insane() {
    start_insane_ambience();
    if (bang_follows_) play_bang();
    end_marker();
    global.insanemode = world_mode::insane;
    click = State::insane;
    request_pose(choose({Pose::startled, Pose::scared, Pose::shun}));
    flash_with_tremor(bars_into_insanity);
    if (global.chapter == 1) obj_redeffect.ensure();
}

void PillBottle::turn_sane() {
    click = State::ready;
    global.insanemode = world_mode::sane;
    end_marker();
    stop_tremor();
    request_removal(obj_redeffect);
    request_removal(obj_redeffect2);
    flash_once(bars_into_sanity);
}

}  // namespace vael
