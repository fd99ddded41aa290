// From the program's start to the main menu: the window, a second of loading, and on the first run the
// language.

#include "core/startup.h"

#include <array>

#include "core/fades.h"
#include "core/global.h"
#include "core/music.h"
#include "core/save.h"
#include "engine/catalogue.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace vael {
namespace {

void size_window() {
    platform().display.set_size(static_cast<int>(global.xres), static_cast<int>(global.yres));
}

class LanguageButton : public Member<Language> {
public:
    void press() override {
        global.language = record();
        global.sprauk = 1;
        save_file().set(section::options, "language", language_key(global.language));
        save_file().set(section::options, "sprauk", global.sprauk);
        save_file().commit();
        go_to("mainmenu");
    }

    void step() override {
        selected_ = under_pointer();
        set_scale(selected_ ? 1.03 : 1);
        // Every language leads to the menu, whose pictures are decoded while the player chooses.
        expect_room_ahead("mainmenu");
    }

    void draw() override {
        draw_self();
        if (selected_) draw_sprite("spr_options_langselect"_sprite, 0, position(), look());
    }

private:
    bool selected_ = false;
};

const Family<LanguageButton> obj_sprauk_eng{"obj_sprauk_eng", Language::eng};
const Family<LanguageButton> obj_sprauk_ger{"obj_sprauk_ger", Language::ger};
const Family<LanguageButton> obj_sprauk_esp{"obj_sprauk_esp", Language::esp};
const Family<LanguageButton> obj_sprauk_rus{"obj_sprauk_rus", Language::rus};

const Room spraukrum{"spraukrum"};

// The moth of the loading room.
class Boot : public Instance {
public:
    void created() override {
        frame_speed = 0.4;
        load_display_settings();
        apply_resolution_preset();
        silence_all_music();
        set_timer(move_on, 30);
        set_timer(size_again, 5);
    }

    // The menu's pictures are decoded while the moth flies, once the window has its size: what is decoded
    // before is at the scale of the window as it opened.
    void step() override {
        if (sized_) expect_room_ahead(next_room());
    }

    void on_timer(int number) override {
        if (number == size_again) {
            size_window();
            sized_ = true;
            // A game begun again in the window of one before it, as after a crash in a playtest, lets go of
            // what that one held, but for this room's own pictures: they filled what may be held, and the
            // menu's pictures waited for room and were taken as it first showed, 20 to 40 ms at full HD. At
            // the program's start there is nothing else to let go of.
            platform().display.release_pictures();
            expect_room();
        }
        if (number == move_on) go_to(next_room());
    }

private:
    bool sized_ = false;

    static std::string_view next_room() { return global.sprauk > 0 ? "mainmenu" : spraukrum.name(); }

    enum Timer { move_on, size_again };
};

const Object<Boot> obj_grennock{"obj_grennock"};

const Room inloadroom{"inloadroom", {&obj_grennock}};

void open_window() {
    if (platform().system.is_phone()) platform().system.keep_awake();
    load_display_settings();
    apply_resolution_preset();
    if (global.vsync > 0.5) platform().display.set_vsync(true);
    size_window();
    change_room(inloadroom);
}

}  // namespace

const Room ini_room{"ini_room", {}, open_window};

// Expected only as the loading room began, its background was waited for in the game's very first frame.
void open_window_ahead(Display& display) {
    load_display_settings();
    apply_resolution_preset();
    display.set_size(static_cast<int>(global.xres), static_cast<int>(global.yres));
    const Sprite background = room_layout(inloadroom.name()).background;
    if (background.baked()) display.expect(background.data().frames.front());
}

void apply_resolution_preset() {
    constexpr std::array<Point, 6> presets{
        {{854, 480}, {1024, 576}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}}};
    for (std::size_t index = 0; index < presets.size(); ++index) {
        if (global.hdmode != static_cast<double>(index + 1)) continue;
        global.xres = presets[index].x;
        global.yres = presets[index].y;
    }
}

}  // namespace vael
