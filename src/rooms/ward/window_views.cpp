// The grounds of Aldric House by night, from five of its windows.

#include "core/effect.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/shakes.h"
#include "core/story.h"
#include "engine/random.h"
#include "hud/hotspot.h"
#include "hud/purse.h"
#include "rooms/game_room.h"

namespace vael {
namespace {

bool empty_handed() { return global.use == 0; }

// clang-format off
// The maze.
const Hotspot obj_winbg1{"obj_winbg1", {
    .label = 1, .label_when = empty_handed, .arrival = Arrival::at_press, .ignores_locks = true,
    .lines = {{372}, {373}, {374}},
    .deaf_to_items = true,
}};

// The playground, or the old glass that shows next to nothing.
const Hotspot obj_winbg2{"obj_winbg2", {
    .label = 1, .label_when = empty_handed, .arrival = Arrival::at_press, .ignores_locks = true,
    .lines = {{363}, {364}, {365}},
    .cycles = {{[] { return in_room({rooms::window3}); }, {{366}, {367}, {368}}}},
    .deaf_to_items = true,
}};

// The watchtower.
const Hotspot obj_winbg3{"obj_winbg3", {
    .label = 1, .label_when = empty_handed, .arrival = Arrival::at_press, .ignores_locks = true,
    .sane   = {{369}, {370}, {371}},
    .insane = {{192}, {193}, {194}},
    .deaf_to_items = true,
}};
// clang-format on

// What moves in the sane night

class GasLight : public Instance {
public:
    void created() override { set_timer(0, 2); }

    void on_timer(int /*number*/) override {
        alpha = choose({0.99, 0.98, 0.97, 0.96});
        set_timer(0, 2);
    }
};

// Sweeps the lawn one way, slowing at the end, rests, and sweeps back.
class Searchlight : public Instance {
public:
    void created() override { set_timer(0, 1); }

    void on_timer(int /*number*/) override {
        angle += way_ * (steps_ < fast_steps ? 1 : 0.5);
        if (++steps_ < all_steps) return set_timer(0, 2);
        steps_ = 0;
        way_ = -way_;
        set_timer(0, choose({50, 60, 70, 80, 90, 120}) + 1);
    }

private:
    static constexpr int fast_steps = 50;
    static constexpr int all_steps = 60;

    int steps_ = 0;
    int way_ = -1;
};

// Her face in the glass, which blinks.
class Reflection : public Instance {
public:
    void created() override {
        alpha = 0.45;
        set_timer(0, 2);
    }

    void on_timer(int /*number*/) override {
        const bool blinked = on_last_frame();
        frame = blinked ? 0 : frame + 1;
        set_timer(0, blinked ? choose({60, 90, 120}) : 2);
    }
};

const Object<GasLight> obj_winfarollight{"obj_winfarollight"};
const Object<Searchlight> obj_wincabinseek{"obj_wincabinseek"};
const Object<Reflection> obj_vaelwinface{"obj_vaelwinface"};

// What comes in the insane one

struct Looming {
    double per_frame;  // alpha
};

class Loomer : public Member<Looming> {
public:
    void created() override { alpha = 0; }
    void step() override { rise(alpha, record().per_frame, 0.95); }
};

// Her own head, which goes up like a balloon.
class FloatingHead : public Loomer {
public:
    void created() override {
        Loomer::created();
        set_timer(0, 50);
    }

    void on_timer(int /*number*/) override {
        if (y <= highest) return;
        y -= 0.5;
        set_timer(0, 2);
    }

private:
    static constexpr double highest = 152;
};

const Object<> lawn_creature{"lawn_creature", {.abstract = true}};
const Family<Loomer> obj_winmon1{"obj_winmon1", {0.05}, {.parent = &lawn_creature}};
const Object<> obj_winmon2{"obj_winmon2", {.parent = &lawn_creature}};
const Object<> obj_winmon3{"obj_winmon3", {.parent = &lawn_creature}};
const Family<FloatingHead> obj_winmonhead{"obj_winmonhead", {0.1}, {.parent = &lawn_creature}};

const Object<> obj_winhandprint{"obj_winhandprint"};
const Object<> obj_winbordered{"obj_winbordered"};  // Boards, nailed across the window.

// The controllers

class WindowView : public RoomController {
public:
    WindowView() : RoomController({.load = Load::with_first_save}) {}

private:
    void set_up() override {
        global.stoppedmoving = 1;
        loop_effect("snd_outinsects"_sound);
    }

    void play_scenes() override { obj_hudpurse.set(&Instance::alpha, 0); }
    void leave() override { "snd_outinsects"_sound.stop(); }
};

// A pill calls the creatures only once; but whenever she comes to the window insane, they are waiting.
class TowerView : public WindowView {
    void furnish(bool insane) override {
        if (!insane) return lawn_creature.deactivate();
        stop_tremor();
        if (global.winmon != 0) return;
        global.winmon = 1;
        scrSave();
        lawn_creature.activate();
    }
};

class PlaygroundView : public WindowView {
    void furnish(bool insane) override {
        obj_winhandprint.set_active(insane);
        if (insane) stop_tremor();
    }
};

class MazeView : public WindowView {
    void furnish(bool insane) override {
        obj_winbordered.set_active(insane);
        stop_tremor();
    }
};

const Object<TowerView> obj_win1save{"obj_win1save"};
const Object<PlaygroundView> obj_win2save{"obj_win2save"};
const Object<WindowView> obj_win3save{"obj_win3save"};
const Object<MazeView> obj_win4save{"obj_win4save"};
const Object<PlaygroundView> obj_win5save{"obj_win5save"};

const GameRoom window1{"window1", obj_win1save};
const GameRoom window2{"window2", obj_win2save};
const GameRoom window3{"window3", obj_win3save};
const GameRoom window4{"window4", obj_win4save};
const GameRoom window5{"window5", obj_win5save};

}  // namespace
}  // namespace vael
