// The forest beyond the maze, where the chapter ends: she lies by the stream, wakes, thinks, and gets up.

#include "core/ambience.h"
#include "core/dressing.h"
#include "core/fades.h"
#include "core/global.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/engine.h"
#include "player/heroine.h"
#include "player/tracker.h"
#include "rooms/game_room.h"
#include "text/second_line.h"

namespace vael {
namespace {

const Sound lost = "m_lost"_sound;
const Sound water = "snd_forestwater"_sound;

constexpr int relief = 134;     // she is out, and nothing caught her
constexpr int followed = 135;   // but they will look for her
constexpr int where_am_i = 33;  // and Thimble must be near

void play_lost_music() {
    if (lost.playing()) return;
    lost.set_gain(global.musicvol);
    lost.loop();
}

class LyingHeroine;

// The three presses: she stirs, she lies a moment longer, she gets up.
class ForestEntry : public RoomController {
public:
    ForestEntry() : RoomController({.chapter = 2}) {}

    int click = 0;
    bool canclick = false;

    void press_anywhere() override;

private:
    enum Timer {
        pause = 5,
        step_on = 3,
        take_presses = 4,
        settle = 2,
        got_up = 9,
        first_thought = 6,
        ready = 7,
        settle_the_story = 11
    };

    void set_up() override {
        play_lost_music();
        set_timer(settle, 1);
        global.kisulin = -2;
        global.fade_music = 0;
        set_timer(first_thought, 100);
        set_timer(settle_the_story, 1);
        global.haspills = 1;
        obj_longfade.create();
        global.insanemode = world_mode::sane;
        loop_effect(water);
    }

    void on_room_timer(int number) override {
        switch (number) {
        case settle:
            // Her usual forms have no part here: she is the girl on the bank until the chapter ends.
            heroine.remove_all();
            if (global.secondplay != 0) break;
            face(Facing::left);
            global.hideall = 1;
            if (global.crayonspicked == 0) global.crayonspicked = 1;
            global.haspills = 1;
            break;
        case settle_the_story:
            global.hasdonut = 5;
            scrSave();
            break;
        case first_thought:
            show_second_thought(relief);
            set_timer(ready, 30);
            break;
        case ready:
        case take_presses: canclick = true; break;
        case pause:
            set_timer(step_on, 10);
            set_timer(take_presses, 10);
            break;
        case step_on: ++click; break;
        case got_up:
            global.hideall = 0;
            global.secondplay = 1;
            global.superbeat = 2;
            play_lost_music();
            scrSave();
            break;
        }
    }

    // The other world here is a whole picture of its own, not a wash over this one; and nothing else in
    // this chapter's last room would put it away again when the world turns back.
    void furnish(bool insane) override {
        obj_blood.set_active(insane);
        obj_blood.set(&Instance::alpha, 1);
    }

    // Its sounds would otherwise go on under the last screen.
    void leave() override {
        water.stop();
        stop_insane_sounds();
    }

    friend class LyingHeroine;
};

const Object<ForestEntry> obj_forestentrysave{"obj_forestentrysave"};

// Vael where the maze let her go. Her pictures are stepped by her timers only.
class LyingHeroine : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_vaelyunk_entry"_sprite}; }

    void created() override {
        move_to({658, 416});
        frame_speed = 0;
    }

    void on_timer(int number) override {
        switch (number) {
        case stir:
            if (frame < last_stirring_image) {
                frame += 1;
                return set_timer(stir, spd);
            }
            show_second_thought(followed);
            obj_forestentrysave.set_timer(ForestEntry::step_on, 1);
            obj_forestentrysave.set_timer(ForestEntry::take_presses, 1);
            break;
        case rise:
            if (frame < sprite.last_frame()) {
                if (frame == 18) play_effect("snd_ch1_vaelgetup"_sound);
                if (frame == 22) play_effect("snd_ch1_halvekup"_sound);
                frame += 1;
                return set_timer(rise, 2);
            }
            obj_forestentrysave.set_timer(ForestEntry::got_up, 2);
            show_second_thought(where_am_i);
            set_timer(fade_away, 120);
            break;
        case fade_away: obj_longfadein.ensure(); break;
        }
    }

    static constexpr int stir = 0;
    static constexpr int rise = 1;

private:
    static constexpr int fade_away = 2;
    static constexpr int spd = 4;
    static constexpr int last_stirring_image = 13;
};

const Object<LyingHeroine> obj_vaelyunk_entry{"obj_vaelyunk_entry"};

void ForestEntry::press_anywhere() {
    if (!canclick) return;
    canclick = false;
    if (click == 0) {
        obj_vaelyunk_entry.set_timer(LyingHeroine::stir, 3);
    } else if (click == 1) {
        set_timer(pause, 5);
    } else if (click == 2) {
        obj_vaelyunk_entry.set_timer(LyingHeroine::rise, 1);
    }
}

const GameRoom forestentry{"forestentry", obj_forestentrysave, {&obj_text2, &obj_vaelyunk_entry}};

}  // namespace
}  // namespace vael
