// The ward's toilet, and what lives in its pipes.

#include "core/dressing.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/save.h"
#include "core/shakes.h"
#include "core/story.h"
#include "engine/random.h"
#include "hud/hotspot.h"
#include "rooms/game_room.h"

namespace vael {
namespace {

// clang-format off
const Hotspot obj_wcbg{"obj_wcbg", {
    .label = 1, .label_when = [] { return global.use == 0; }, .arrival = Arrival::at_press,
    .sane   = {{62}, {63}, {64}},
    .insane = {{65}, {66}, {53}},
    .deaf_to_items = true,
}};
// clang-format on

// The writing on the wall.
const Family<Stain> obj_wcredrum{
    "obj_wcredrum", {.fade_in = 0.02, .words = true}, {.sprite = "spr_wcredrum"_sprite}};

// Both cues do nothing unless given, so a fright names only the one it needs.
struct Cues {
    void (*on_entrance)() = [] {};
    void (*on_exit)() = [] {};
};

// Plays once and is gone.
class Fright : public Member<Cues> {
public:
    void created() override {
        // A quarter of an image a frame: each image stays up for four frames.
        frame_speed = 0.25;
        record().on_entrance();
    }

    // The exit cue runs only when the last image is reached. If the room is left earlier,
    // remember_scare() is not called and global.ehead stays 0, so the scare can come again.
    void step() override {
        if (!on_last_frame()) return;
        record().on_exit();
        remove();
    }
};

void remember_scare() {
    global.ehead = 1;
    scrSave();
}

// A head swells out of the drain, until a shadow on the wall pulls the chain.
const Family<Fright> obj_wc_shadow{"obj_wc_shadow",
                                   {.on_entrance = [] { play_effect("snd_ch2_twinscare"_sound); }},
                                   {.sprite = "spr_wc_shadow"_sprite, .depth = 8}};
const Family<Fright> obj_wc_bighead{
    "obj_wc_bighead", {.on_exit = remember_scare}, {.sprite = "spr_wc_bighead"_sprite, .depth = 5}};

class ToiletRoom : public RoomController {
    enum Timer { scare = 1, drip };

    // Both timers start at random lengths, so neither the drops nor the scare come at a fixed
    // moment after she enters.
    void set_up() override {
        global.stoppedmoving = 1;
        set_timer(scare, random_int(120, 150));
        set_timer(drip, random_int(30, 120));
    }

    void on_room_timer(int number) override {
        if (number == drip) {
            // The drip sets itself again every time, with far longer gaps than the first.
            set_timer(drip, random_int(520, 1250));
            play_effect("snd_scarydrops"_sound, 0.86, 1);
        } else if (!is_insane()) {
            // In the sane world the scare is only put off by another 90 to 150 frames. In the
            // insane world the timer is not set again, whether the head comes or global.ehead says
            // it has been seen.
            set_timer(scare, random_int(90, 150));
        } else if (global.ehead == 0) {
            obj_wc_shadow.create({338, 185});
            obj_wc_bighead.create({200, 312});
        }
    }

    // The writing belongs to the insane world alone; ensure() keeps it to a single stain.
    void furnish(bool insane) override {
        if (!insane) return request_removal(obj_wcredrum);
        obj_wcredrum.ensure({324, 114});
        stop_tremor();
    }

    void leave() override {
        "snd_vent"_sound.stop();
        "snd_scarydrops"_sound.stop();
    }
};

const Object<ToiletRoom> obj_wcsave{"obj_wcsave"};
const GameRoom Toilet{"Toilet", obj_wcsave};

}  // namespace
}  // namespace vael
