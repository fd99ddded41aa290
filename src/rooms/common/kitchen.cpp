// The kitchen, where the ward eats and sits: the buns, the staff's coffee, the radio and the clock. Its
// people are in kitchen_people.cpp and annie.cpp.

#include "conversations/kitchen.h"
#include "core/ambience.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/shakes.h"
#include "core/story.h"
#include "hud/hotspot.h"
#include "player/tracker.h"
#include "rooms/common/annie.h"
#include "rooms/common/kitchen.h"
#include "rooms/game_room.h"
#include "text/message_line.h"

namespace vael {
namespace {

bool errand_is_open() {
    return global.tkaffe == coffee_errand::unwatched && global.kaffe == pickup_flag::untouched;
}
bool pot_is_unwatched() { return global.tkaffe == coffee_errand::unwatched; }
bool bun_is_on_the_table() { return global.hasdonut == pickup_flag::untouched; }

void tune_in(HotspotInstance&) {
    if (!"snd_radiodomani"_sound.playing()) play_effect("snd_radiodomani"_sound);
}

// Whatever she was about with the purse, she sits down from it.
void sit_a_while(HotspotInstance&) {
    global.examineswitch = 0;
    global.combineswitch = 0;
    global.combinewin = 0;
    global.useswitch = 0;
}

// clang-format off
const Hotspot obj_paintdog{"obj_paintdog", {
    .id = 32, .label = 90, .stand = {288, 325}, .facing = Facing::left,
    .lines = {{94, Pose::smile}, {95, Pose::wonder}},
}};

// Tilted, and clawed, in the insane world.
const Hotspot obj_paintflower{"obj_paintflower", {
    .id = 13, .label = 49, .stand = {400, 300}, .facing = Facing::left,
    .lines = {{93}},
    .insane_sprite = "spr_paintflower_clawed"_sprite,
}};

const Hotspot obj_sofa{"obj_sofa", {
    .id = 14, .label = 50, .stand = {280, 304}, .facing = Facing::right,
    .lines = {{87, Pose::gugga, sit_a_while}, {88, Pose::angry, sit_a_while}, {89, Pose::unsure, sit_a_while}},
}};

// She only has to come close.
const Hotspot obj_flowervase{"obj_flowervase", {
    .id = 51, .label = 51, .arrival = Arrival::nearby, .within = 80,
    .gate = [] { return global.dialog == dialog_state::closed; },
    .lines = {{.row = 84, .pose = Pose::wonder, .pose_delay = 0},
              {.row = 85, .pose = Pose::gugga, .pose_delay = 0},
              {.row = 86}},
}};

const Hotspot obj_kitchendoor{"obj_kitchendoor", {
    .id = 1, .label = 20, .stand = {592, 288},
    .exit = {.to = rooms::middlecorr, .double_click = true, .with_item = true},
}};

// The doorway in the left wall, through which she came from the television room: it takes her back there, as
// the arrow does.
const Hotspot obj_kitchtvdoor{"obj_kitchtvdoor", {
    .id = 2, .label = 20, .stand = {150, 320},
    .exit = {.to = rooms::Tvroom, .double_click = true, .with_item = true},
}};

// The sticky bottom of the box is as far as she goes.
const Hotspot obj_toysbox{"obj_toysbox", {
    .id = 15, .label = 52, .stand = {208, 288}, .facing = Facing::left,
    .gate = [] { return global.dialog == dialog_state::closed; },
    .cycles = {{.lines = {{90, Pose::pickup}, {91, Pose::pickup}, {92, Pose::pickup}}, .stays = true}},
    .insane_sprite = "spr_toysbox_insane"_sprite,
}};

// The staff's coffee, with their chocolates and the menu. Nobody leaves the pot while Gladys is in the room,
// and once the cup is gone there is nothing more to say about it.
const Hotspot obj_kitchkan{"obj_kitchkan", {
    .id = 20, .label = 53, .stand = {528, 300}, .facing = Facing::left,
    .lines = {{255, Pose::pickup}, {256, Pose::angry}, {257, Pose::wonder}},
    .cycles = {{.when = errand_is_open, .lines = {{.pose = Pose::pickup, .then = pick_up({
                   .flag = &global.kaffe, .thought = 202, .stays = true})}}},
               {.when = pot_is_unwatched}},
}};

const Hotspot obj_kitchradio{"obj_kitchradio", {
    .id = 21, .label = 54, .stand = {480, 300}, .facing = Facing::left,
    .lines = {{258, Pose::stand, tune_in}, {259, Pose::unsure}, {260, Pose::wonder}},
}};

const Hotspot obj_vaggkock{"obj_vaggkock", {
    .id = 22, .label = 55, .stand = {624, 290}, .facing = Facing::right,
    .lines = {{261, Pose::wonder}, {262, Pose::gugga}, {263, Pose::unsure}},
}};

const Hotspot obj_kitchplats{"obj_kitchplats", {
    .id = 25, .label = 59, .stand = {208, 300}, .facing = Facing::left,
    .lines = {{267, Pose::sad}, {268, Pose::pickup}, {269, Pose::sad}},
}};

// The table, which the insane world clears.
const Hotspot obj_tab1{"obj_tab1", {
    .id = 26, .label = 61, .stand = {416, 336}, .facing = Facing::left, .world = InWorld::sane,
    .lines = {{81, Pose::wonder}, {82, Pose::unsure}, {83, Pose::sad}},
}};

const Hotspot obj_tab2{"obj_tab2", {
    .id = 12, .label = 60, .stand = {512, 336}, .facing = Facing::left, .world = InWorld::sane,
    .lines = {{270, Pose::unsure}, {271, Pose::gugga}, {272, Pose::angry}},
    .cycles = {{.when = bun_is_on_the_table, .lines = {{.pose = Pose::pickup, .then = pick_up({
        .flag = &global.hasdonut, .sound = "snd_pickup2"_sound, .thought = 195, .stays = true})}}}},
}};

const Hotspot obj_tab3{"obj_tab3", {
    .id = 27, .label = 62, .stand = {544, 336}, .facing = Facing::right, .world = InWorld::sane,
    .lines = {{273, Pose::wonder}, {274, Pose::angry}, {275, Pose::wonder}},
}};
// clang-format on

// What lies on the table, and the staff's cup. Once Gladys has gone the pot steams for whoever wants it.
const Object<> obj_kitchsteam{"obj_kitchsteam"};
const Object<> obj_fodontable{"obj_fodontable"};
const Object<> obj_tabledonut{"obj_tabledonut"};
const Object<> obj_tjejnalle{"obj_tjejnalle"};
const Object<> obj_kitchminkop{"obj_kitchminkop"};
const Object<> obj_vaggkockpendel{"obj_vaggkockpendel"};

// Vael may pass behind the table, so it goes before her or after her, with what lies on it.
class Table : public Instance {
public:
    void step() override {
        if (is_sane() || is_insane()) frame = is_insane() ? 1 : 0;
        constexpr double back_edge = 318;  // of its legs
        depth = heroine_spot().y < back_edge ? -3 : 3;
        for (const Object<>* thing : {&obj_fodontable, &obj_tabledonut, &obj_tjejnalle})
            thing->set(&Instance::depth, depth - 1);
    }
};

const Object<Table> obj_kitchbord{"obj_kitchbord"};

const Sound ticking = "snd_grandclock"_sound;

class KitchenRoom : public RoomController {
    enum Timer { quarrel = 1 };
    static constexpr double steam_speed = 0.2;

    void set_up() override {
        seated_once_ = false;
        obj_kitchsteam.set(&Instance::frame_speed, steam_speed);
        if (global.tkaffe == coffee_errand::wanted) fetch_gladys();
    }

    // Gladys is asked to carry the guard his coffee. Nobody is mad in front of her.
    void fetch_gladys() {
        kitchen_people::bring_gladys();
        global.hideall = 1;
        if (is_insane()) {
            global.insanemode = world_mode::sane;
            stop_insane_sounds();
            stop_tremor();
        }
        set_timer(quarrel, 30);
    }

    void on_room_timer(int /*number*/) override { start_coffee_quarrel(); }

    void furnish(bool insane) override {
        obj_fodontable.set_active(!insane);
        obj_tjejnalle.set_active(!insane);
        obj_tabledonut.set_active(!insane && bun_is_on_the_table());
        for (const Hotspot* thing : {&obj_tab1, &obj_tab2, &obj_tab3}) thing->set_active(!insane);
        kitchen_people::furnish(insane);
        annie::furnish(insane);
        obj_vaggkockpendel.set(&Instance::frame_speed, insane ? 0.0 : 0.5);
    }

    void play_scenes() override {
        annie::keep_her_seat(seated_once_);
        if (!bun_is_on_the_table()) obj_tabledonut.set_active(false);
        if (global.kaffe != pickup_flag::untouched) obj_kitchminkop.remove_all();
        obj_kitchsteam.set_active(errand_is_open());
        if (!is_sane()) obj_vaggkockpendel.set(&Instance::frame_speed, 0.0);
        is_sane() ? loop_effect(ticking) : ticking.stop();
    }

    bool locks_walking() const override {
        return annie::pills_on_show() || global.dialog == dialog_state::opening ||
               global.dialog == dialog_state::open || global.hideall == 1;
    }

    void leave() override {
        annie::leave_kitchen();
        ticking.stop();
        "snd_radiodomani"_sound.stop();
    }

    bool seated_once_ = false;
};

const Object<KitchenRoom> obj_kitchensave{"obj_kitchensave"};
const GameRoom Kitchen{"Kitchen", obj_kitchensave};

}  // namespace
}  // namespace vael
