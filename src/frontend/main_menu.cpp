// The main menu: its five items, and the two panels that stand between "New game" and a new game.

#include "core/effect.h"
#include "core/fades.h"
#include "core/global.h"
#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "core/upper_layers.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "frontend/links.h"

namespace vael {
namespace {

constexpr int backdrop_depth = -10;
constexpr int panel_depth = -11;
constexpr int answer_depth = -12;

// Not while it fades to another screen, either.
bool menu_takes_input() { return global.menuclicka == 1 && !obj_exitloader.exists(); }

// The room that the game was saved in last, which Continue leads to.
double resumed_room() { return save_file().number(section::game, "lastroom", 0); }

void start_new_game() {
    stop_all_sounds();
    erase_saved_game();
    go_to("Cut_Intro");
}

// Dims the menu behind a panel.
class Backdrop : public Wash {
public:
    bool awaygo = false;  // Its panel has gone.

    void created() override {
        colour = black;
        alpha = 0;
    }

    void step() override { awaygo ? fade_away(*this, 0.1) : rise(alpha, 0.1, 0.4); }
};

const Object<Backdrop> obj_backergrund{"obj_backergrund", {.depth = backdrop_depth}};

class Panel : public Instance {
public:
    static Traits traits() { return {.depth = panel_depth}; }

    void created() override {
        global.menuclicka = 0;
        obj_backergrund.create();
        frame = language_frame(global.language);
    }

    void removed() override { obj_backergrund.set(&Backdrop::awaygo, true); }
};

// Before the first game: "the game saves itself".
class Notice : public Panel {
public:
    void created() override {
        Panel::created();
        set_timer(too_soon, 10);
    }

    void release() override {
        if (!timer_armed(too_soon)) start_new_game();
    }

private:
    enum Timer { too_soon };
};

class Answer : public Instance {
public:
    static Traits traits() { return {.depth = answer_depth}; }
    void created() override { frame = language_frame(global.language); }
};

class Yes : public Answer {
public:
    void release() override { start_new_game(); }
};

// It lingers unseen, so that its release is over before the menu listens again.
class No : public Answer {
public:
    void release() override;

    void on_timer(int /*number*/) override {
        global.menuclicka = 1;
        remove();
    }
};

const Object<Yes> obj_kvesti_newOK{"obj_kvesti_newOK", {.sprite = "spr_kvesti_newOK"_sprite}};
const Object<No> obj_kvesti_newNO{"obj_kvesti_newNO", {.sprite = "spr_kvesti_newNO"_sprite}};

// Before any later game: "start again, and lose the old one?"
class Question : public Panel {
public:
    void created() override {
        obj_kvesti_newNO.create({245, 255});
        obj_kvesti_newOK.create({528, 255});
        Panel::created();
    }
};

const Object<Notice> obj_kvesti_autosave{"obj_kvesti_autosave", {.sprite = "spr_kvesti_autosave"_sprite}};
const Object<Question> obj_kvesti_newgame{"obj_kvesti_newgame", {.sprite = "spr_kvesti_newgame"_sprite}};

void No::release() {
    obj_kvesti_newgame.remove_all();
    obj_kvesti_newOK.remove_all();
    alpha = 0;
    set_timer(0, 2);
}

// A caption of the menu, in the player's language, which swells under the pointer.
class Caption : public Instance {
public:
    static Real opening_frame() { return language_frame(global.language); }
    void created() override { frame = opening_frame(); }

    void step() override {
        if (menu_takes_input()) set_scale(under_pointer() ? 1.03 : 1);
    }
};

// For its first second it ignores releases, which may be left over from the screen before.
class Item : public Member<void (*)(), Caption> {
public:
    void created() override {
        Caption::created();
        set_timer(too_soon, 30);
    }

    void release() override {
        if (!timer_armed(too_soon) && menu_takes_input()) record()();
    }

protected:
    enum Timer { too_soon, empty_music_queue };
};

// "New game" also runs the screen.
class Controller : public Item {
public:
    void created() override {
        scrLoad();
        global.menuclicka = 1;
        start_sounds();
        set_timer(empty_music_queue, 1);
        Item::created();
        obj_vaelmouse.create(position());
    }

    void on_timer(int number) override {
        if (number == empty_music_queue) scrMusicStart(false);
    }

    void press() override {
        if (menu_takes_input()) reset_beta_banner();
    }

    // The panel that a new game opens is decoded while the menu shows: as the first press of a first start it
    // was waited for, 9 to 10 ms at full HD. So is the room that Continue leads to, for as long as the menu
    // shows, however long that is.
    void step() override {
        Item::step();
        const Sprite panel =
            global.conspiracy == 0 ? "spr_kvesti_autosave"_sprite : "spr_kvesti_newgame"_sprite;
        expect_sprite(panel, language_frame(global.language));
        if (!obj_exitloader.exists()) expect_room_ahead(resumed_room());
    }

    // Whatever game is resumed from here begins in the sane world.
    void room_end() override {
        platform().display.release_pictures();
        global.insanemode = world_mode::sane;
        save_file().set(section::game, "insanemode", global.insanemode);
        save_file().commit();
    }

private:
    static void start_sounds() {
        const Sound creak = "snd_mainmenucreak"_sound;
        const Sound music = "music_mainmenu"_sound;
        creak.set_gain(global.musicvol);
        loop_effect(creak);
        if (!music.playing()) stop_all_sounds();
        start_music(music, 0);
    }
};

class Quit : public Caption {
public:
    void press() override {
        if (menu_takes_input()) end_game();
    }
};

extern const Family<Controller> obj_newgame;

void ask_before_new_game() {
    const Point at = obj_newgame.first()->position();
    if (global.conspiracy == 0) {
        obj_kvesti_autosave.create(at);
    } else {
        obj_kvesti_newgame.create(at);
    }
}

// With no game to resume, or a damaged one, the menu simply stays.
void resume_game() {
    if (go_to(resumed_room())) stop_all_sounds();
}

const Family<Controller> obj_newgame{"obj_newgame", ask_before_new_game};
const Family<Item> obj_continue{"obj_continue", resume_game};
const Family<Item> obj_options{"obj_options", [] { leave_for("options"); }};
const Family<Item> obj_chapters{"obj_chapters", open_store_page};
const Object<Quit> obj_quit{"obj_quit"};

// The light that breathes over the title picture.
class Light : public Instance {
public:
    void created() override { alpha = dimmest; }

    void step() override {
        const double change = random_real(0.006, 0.01);
        if (brightening_ ? alpha < brightest : alpha > dimmest) {
            alpha += brightening_ ? change : -change;
        } else {
            brightening_ = !brightening_;
        }
    }

private:
    static constexpr double dimmest = 0.45;
    static constexpr double brightest = 0.7;
    bool brightening_ = true;
};

// A moth or a leaf that drifts across the title.
class Particle : public Instance {
public:
    void created() override {
        frame = random_int(0, 1);
        alpha = 0;
        set_timer(in_sight, random_int(120, 180));
        speed_x = random_real(0.3, 0.6);
        speed_y = random_real(0.3, 0.6);
        turn_ = choose({-0.05, 0.05});
    }

    void step() override {
        timer_armed(in_sight) ? rise(alpha, 0.05) : fade_away(*this, 0.02);
        angle += turn_;
    }

private:
    enum Timer { in_sight };
    double turn_ = 0;
};

const Object<Particle> obj_menuparts{"obj_menuparts", {.sprite = "spr_menuparts"_sprite, .depth = 5}};

class ParticleSource : public Instance {
public:
    void created() override {
        reseed_random();
        for (int count = 0; count < 3; ++count) release_particle();
        set_timer(0, 60);
    }

    void on_timer(int /*number*/) override {
        release_particle();
        set_timer(0, choose({60, 90}));
    }

private:
    static void release_particle() { obj_menuparts.create({random_real(96, 459), random_real(32, 160)}); }
};

const Object<Light> obj_menuItem_lajt{"obj_menuItem_lajt"};
const Object<ParticleSource> menupart_creater{"menupart_creater"};

const Room mainmenu{"mainmenu", {&obj_newgame, &menupart_creater}};

}  // namespace
}  // namespace vael
