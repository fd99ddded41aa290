#include "hud/marker.h"

#include "core/global.h"
#include "core/return_menu.h"
#include "core/upper_layers.h"
#include "engine/engine.h"

namespace vael {
namespace {

enum Timer { bob, expire, stare, blink };

constexpr int bob_frames = 20;
constexpr int blink_frames = 10;
constexpr int frames_before_fading = 150;

// A text that has typed this many characters, and has less than this time left, is well under way.
constexpr double characters_under_way = 7;
constexpr double time_left_under_way = 118;

}  // namespace

const Object<Marker> obj_eye{"obj_eye", {.sprite = "spr_eye"_sprite, .depth = -10}};

void end_marker() { obj_eye.set(&Marker::destroy, true); }

void remove_hotspot_markers() { obj_eye.remove_all(); }

void Marker::created() {
    typed_ = global.stringpos;
    speed_y = -0.2;
    set_timer(bob, bob_frames);
    set_timer(expire, frames_before_fading);
    on_timer(blink);
    if (obj_returnmenu.exists()) remove();
}

void Marker::on_timer(int number) {
    switch (number) {
    case bob: speed_y = -speed_y; return set_timer(bob, bob_frames);
    case stare: frame = frame_speed = 0; return set_timer(blink, choose({60, 90}));
    case blink: frame_speed = 0.5; return set_timer(stare, blink_frames);
    default: fade_ = true;
    }
}

void Marker::step() {
    if (destroy || global.clicked == 0 || global.hideall == 1) {
        global.clicked = 0;
        return remove();
    }

    // A text that is well under way has taken her attention. One of exactly seven characters stays at seven
    // for as long as it shows, so only the moment of getting there counts.
    const bool typed_on = std::exchange(typed_, global.stringpos) != global.stringpos;
    if (typed_on && global.stringpos == characters_under_way && global.messagetime < time_left_under_way)
        destroy = true;

    if (fade_ && alpha <= 0) destroy = true;
    if (fade_) alpha -= 0.1;
}

}  // namespace vael
