// The options screen. Every change shows at once; the settings are stored when the screen is left.

#include "core/fades.h"
#include "core/global.h"
#include "core/save.h"
#include "core/startup.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace vael {
namespace {

constexpr double volume_step = 0.05;

class Slider : public Instance {
public:
    Real music_volume;

    void created() override { music_volume = global.musicvol; }

    void step() override {
        if ("music_mainmenu"_sound.playing()) "music_mainmenu"_sound.set_gain(music_volume);
        apply_resolution_preset();
    }

    void draw() override {
        draw_self();
        draw_sprite("spr_options_volcircle"_sprite, 0, {knob_x(), 133}, {0.8, 0.8, angle, colour, alpha});
    }

    // One step louder (1) or softer (-1).
    void nudge(int way) {
        if (way > 0 ? music_volume < 1 : music_volume > 0) music_volume += way * volume_step;
    }

    // Seven pixels a step, but held back from both ends of the bar.
    double knob_x() const {
        constexpr double left_end = 256, right_end = 386;
        const double percent = std::round(music_volume * 100);
        if (percent < 0 || percent > 100 || std::fmod(percent, 5) != 0) return left_end;
        return std::clamp(250 + percent / 5 * 7, left_end, right_end);
    }
};

const Object<Slider> obj_options_drawmusic{"obj_options_drawmusic"};

Slider& slider() { return *obj_options_drawmusic.first(); }

// Walks the knob toward the pointer.
class Bar : public Instance {
public:
    void hold() override {
        const double offset = pointer().x - slider().knob_x();
        if (std::abs(offset) > 15) slider().nudge(offset > 0 ? 1 : -1);
    }
};

// Its record is the way that it moves the volume. The picture points left.
class StepButton : public Member<int> {
public:
    static Traits traits() { return {.sprite = "spr_options_step"_sprite}; }

    void hold() override {
        set_timer(pushed, 5);
        slider().nudge(record());
    }

    void step() override {
        if (!under_pointer()) cancel_timer(pushed);
        set_scale(timer_armed(pushed) ? 1.08 : 1);
        scale_x *= -record();
    }

private:
    enum Timer { pushed };
};

// The captions and switches are in the player's language, which can change while they show.
class VolumeCaption : public Instance {
public:
    static Real opening_frame() { return language_frame(global.language); }
    void step() override { frame = opening_frame(); }
};

// Four frames for off and four for on, in pairs by language.
int switch_frame(bool on) { return 2 * language_frame(global.language) + (on ? 1 : 0); }

class SoundSwitch : public Instance {
public:
    static Real opening_frame() { return switch_frame(global.sound_on == 1); }
    void release() override { global.sound_on = global.sound_on == 1 ? 0 : 1; }
    void step() override { frame = opening_frame(); }
};

// It also reads the screen's settings, and takes the back key.
class FullScreenSwitch : public Instance {
public:
    void created() override {
        load_display_settings();
        global.allow_shader = save_file().number(section::shaders, "SHADER", 1);
        global.musicvol = music_volume();
        global.fullscreen = platform().display.fullscreen();
    }

    void press() override {
        set_scale(1.03);
        const bool on = !platform().display.fullscreen();
        platform().display.set_fullscreen(on);
        global.fullscreen = on;
    }

    static Real opening_frame() { return switch_frame(platform().display.fullscreen()); }
    void release_anywhere() override { set_scale(1); }
    void back_key() override { leave_for("mainmenu"); }
    void step() override { frame = opening_frame(); }
};

class LanguageChoice : public Member<Language> {
public:
    void press() override { global.language = record(); }
    void step() override { set_scale(under_pointer() ? 1.03 : 1); }

    void draw() override {
        draw_self();
        if (global.language == record()) draw_sprite("spr_options_langselect"_sprite, 0, position(), look());
    }
};

// A caption that leads to another screen.
class Doorway : public Member<void (*)()> {
public:
    static Real opening_frame() { return language_frame(global.language); }
    void release() override { record()(); }

    void step() override {
        frame = opening_frame();
        set_scale(under_pointer() ? 1.01 : 1);
    }
};

void roll_credits() {
    leave_for("endcreds");
    "music_mainmenu"_sound.stop();
    "snd_mainmenucreak"_sound.stop();
    "m_elevator"_sound.set_gain(slider().music_volume);
    "m_elevator"_sound.loop();
}

class BackToMenu : public Instance {
public:
    void press() override { leave_for("mainmenu"); }

    void room_end() override {
        global.musicvol = slider().music_volume;
        IniFile& file = save_file();
        file.set(section::options, "music_vol", global.musicvol);
        file.set(section::options, "soundOn", global.sound_on);
        file.set(section::options, "language", language_key(global.language));
        file.set(section::options, "Scroin", global.fullscreen);
        file.set(section::shaders, "SHADER", global.allow_shader);
        file.set(section::options, "vsync", global.vsync);
        file.set(section::options, "hdmode", global.hdmode);
        file.set(section::options, "xres", global.xres);
        file.set(section::options, "yres", global.yres);
        file.commit();
    }
};

const Object<VolumeCaption> obj_op_musvol{"obj_op_musvol"};
const Object<Bar> obj_volumpressa{"obj_volumpressa"};
const Family<StepButton> obj_menu_leftbutton{"obj_menu_leftbutton", -1};
const Family<StepButton> obj_menu_rajtbutton{"obj_menu_rajtbutton", 1};
const Object<SoundSwitch> obj_options_soundButton{"obj_options_soundButton"};
const Object<FullScreenSwitch> obj_windowed{"obj_windowed"};
const Family<LanguageChoice> obj_Langop_eng{"obj_Langop_eng", Language::eng};
const Family<LanguageChoice> obj_langop_ger{"obj_langop_ger", Language::ger};
const Family<LanguageChoice> obj_langop_esp{"obj_langop_esp", Language::esp};
const Family<LanguageChoice> obj_langop_rus{"obj_langop_rus", Language::rus};
const Family<Doorway> obj_opcredits{"obj_opcredits", roll_credits};
const Family<Doorway> obj_oplinks{"obj_oplinks", [] { leave_for("links"); }};
const Object<BackToMenu> obj_optionsback{"obj_optionsback", {.sprite = "spr_backbutt"_sprite}};

// The slider comes first, to take the chosen volume before the switch reads the last saved game's.
const Room options{"options", {&obj_options_drawmusic, &obj_windowed}};

}  // namespace
}  // namespace vael
