// The two lamps of the building's alarm, at the reception and in the entrance hall. Red blinks while the
// alarm is armed, with a beep each time it lights; green burns once it is off. The insane world hides both.

#include "core/music.h"
#include "core/rooms.h"
#include "core/story.h"
#include "engine/engine.h"

namespace vael {
namespace {

bool alarm_armed() { return global.larm == alarm_state::armed; }
bool in_the_hall() { return global.lastroom == rooms::entryhall || global.lastroom == rooms::lastentry; }

// Until they wake, a moment after the room, they look as they were placed.
constexpr int waking = 5;

class GreenLamp : public Instance {
public:
    void created() override {
        if (in_the_hall()) depth = 2;
        set_timer(wake, waking);
    }

    void on_timer(int /*number*/) override { awake_ = true; }

    void step() override {
        if (!awake_) return;
        if (!alarm_armed()) alpha = 1;
        if (alarm_armed() || is_insane()) alpha = 0;
    }

private:
    static constexpr int wake = 0;
    bool awake_ = false;
};

class RedLamp : public Instance {
public:
    void created() override {
        if (in_the_hall()) {
            depth = 2;
            x += 1;
        }
        set_timer(wake, waking);
    }

    // Half a second lit and half dark, until the alarm is off.
    void on_timer(int number) override {
        if (number == wake) awake_ = true;
        if (!alarm_armed()) return;
        if (number == go_dark) {
            alpha = 0;
            return set_timer(light_up, half_a_beat);
        }
        alpha = 1;
        set_timer(go_dark, half_a_beat);
        if (is_sane()) play_effect("snd_alarmbeep"_sound);
    }

    void step() override {
        if (awake_ && (!alarm_armed() || is_insane())) alpha = 0;
    }

private:
    enum Timer { go_dark, light_up, wake };
    static constexpr int half_a_beat = 30;
    bool awake_ = false;
};

}  // namespace

const Object<GreenLamp> obj_greenlight{"obj_greenlight"};
const Object<RedLamp> obj_redlight{"obj_redlight"};

}  // namespace vael
