// The stairwell between the storage closet and the operations wing. Its cellar door takes the key from the
// office; the first time it is opened, the house shakes, Gorrow rises in the doorway, and Vael faints.

#include <initializer_list>

#include "core/ambience.h"
#include "core/dressing.h"
#include "core/effect.h"
#include "core/fades.h"
#include "core/fog.h"
#include "core/items.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/shakes.h"
#include "core/story.h"
#include "hud/hotspot.h"
#include "player/forms.h"
#include "rooms/game_room.h"
#include "text/message_line.h"

namespace vael {
namespace {

namespace cellar_door {  // global.celldoor
constexpr int locked = 0;
constexpr int unlocked = 1;
constexpr int opened = 2;       // the tremor, the film, and waking in the closet
constexpr int woken_below = 3;  // from now on it leads to the operations corridor
}  // namespace cellar_door

bool door_is(int state) { return global.celldoor == state; }

// What the tremor puts out, and what it brings.
const Object<> obj_trapplamp{"obj_trapplamp"};
const Object<> obj_trapplight{"obj_trapplight"};
const Object<> obj_trappagraf{"obj_trappagraf"};  // the chalked hopscotch by the door
const Object<> obj_trappbgevil{"obj_trappbgevil", {.sprite = "spr_trappbgevil"_sprite, .depth = 30}};
const Object<> obj_trappdoorpatch{"obj_trappdoorpatch", {.sprite = "spr_trappdoorpatch"_sprite, .depth = 9}};

// She faints where she stands, and the dark takes her to the film.
class Collapse {
public:
    static FormScript script() {
        return {.created =
                    [](Heroine& vael) {
                        vael.halt();
                        obj_longfadein.ensure();
                        vael.set_timer(0, 15);
                    },
                .timer = [](Heroine& vael, int) { vael.next_image(0, 4); }};
    }
};

const HeroineForm obj_trappvael{"obj_trappvael", Collapse::script(), {.sprite = "spr_vael_faint"_sprite}};

// Gorrow, come up through the floor in the doorway. His picture is stepped by hand: up, three swaying bows
// while the house speaks, and down again.
class Apparition : public Instance {
public:
    static constexpr int risen = 11;
    static constexpr int bowed = 17;
    static constexpr int pace = 5;

    void created() override {
        frame = 0;
        frame_speed = 0;
        obj_twinbrate.create();
        if (global.firstplay == story_stage::shut_in_office) {
            global.firstplay = story_stage::after_tremor;
            scrSave();
        }
        play_effect("snd_explosion"_sound);
        start_insane_ambience();
        loop_effect("snd_gorrowBg"_sound);
        play_effect("snd_gorrowBang"_sound);
        set_timer(step_picture, 2);
    }

    // Each picture is made ready as the one before it shows.
    void on_timer(int number) override {
        if (number == next_voice) {
            speak();
        } else if (number == swing) {
            sway();
        } else {
            rise_or_sink();
        }
        if (!on_last_frame()) expect_sprite(sprite, frame + 1);
    }

    // Where the drawing stands him, in the room.
    void draw() override { draw_sprite(sprite, frame, position() + Point{560, 330}); }

private:
    enum Timer { step_picture, swing, next_voice };

    void rise_or_sink() {
        if (voices_ < 3 && frame < risen) {
            frame += 1;
            return set_timer(step_picture, pace);
        }
        if (voices_ == 0) return speak();
        if (!on_last_frame()) {
            frame += 1;
            return set_timer(step_picture, pace);
        }
        end_tremor();
    }

    // Insane lines 18, 19 and 20, each with a bow.
    void speak() {
        if (voices_ == 3) return rise_or_sink();
        request_pose(Pose::startled);
        show_insane_line(18 + voices_);
        ++voices_;
        bowing_ = true;
        set_timer(swing, 1);
        set_timer(next_voice, text_hold);
    }

    void sway() {
        frame += bowing_ ? 1 : -1;
        if (frame >= bowed) bowing_ = false;
        if (frame > risen || bowing_) set_timer(swing, pace);
    }

    void end_tremor();

    int voices_ = 0;
    bool bowing_ = false;
};

const Object<Apparition> obj_trappgorrow{"obj_trappgorrow", {.sprite = "spr_trappgorrow"_sprite, .depth = 8}};

void Apparition::end_tremor() {
    global.insanemode = world_mode::sane;
    obj_blood.set(&Instance::alpha, 1);
    request_removal(obj_twinbrate);
    if (Instance* vael = heroine.first()) vael->change_into(obj_trappvael);
    flash_with_tremor();
    remove();
    obj_trappbgevil.remove_all();
    obj_trappdoorpatch.remove_all();
    obj_trappagraf.set(&Instance::alpha, 1);
}

// The cold comes first, then the red, then him.
class Omen : public Instance {
public:
    // What it brings, made ready while she goes to the unlocked door and as the cold comes.
    static void expect_new() {
        if (door_is(cellar_door::locked) || door_is(cellar_door::woken_below)) return;
        for (const Type* sign : std::initializer_list<const Type*>{
                 &obj_dimgrund4, &obj_dim1, &obj_trappbgevil, &obj_trappdoorpatch, &obj_trappgorrow})
            sign->expect_new();
    }

    void created() override {
        expect_new();
        obj_icecube.ensure();
        obj_dimgrund4.ensure();
        obj_dim1.ensure();
        face(Facing::right);
        set_timer(0, 10);
    }

    void on_timer(int) override {
        if (!obj_bloodfx.exists()) {
            global.insanemode = world_mode::switching;
            obj_trapplight.set(&Instance::alpha, 0);
            obj_trapplamp.set(&Instance::alpha, 0);
            flash_with_tremor();
            obj_blood.set(&Instance::alpha, 0);
        }
        request_pose(Pose::startled);
        obj_trappgorrow.create({0, 0});
        obj_trappbgevil.create(position());
        obj_trappdoorpatch.create(position());
        obj_trappagraf.set(&Instance::alpha, 0);
    }
};

const Object<Omen> obj_gorroweffect{"obj_gorroweffect"};

void open_the_door(HotspotInstance& door) {
    global.celldoor = cellar_door::opened;
    obj_gorroweffect.create(door.position());
    global.hideall = 1;
    global.movable = 0;
}

void unlock(HotspotInstance&) {
    play_effect("snd_unlock1"_sound);
    global.celldoor = cellar_door::unlocked;
    put_item_away();
}

// The door shows its padlock while it is locked, and hangs open of it once the key has turned.
class CellarDoor : public HotspotInstance {
public:
    void step() override {
        HotspotInstance::step();
        frame = door_is(cellar_door::unlocked) || door_is(cellar_door::woken_below) ? 1 : 0;
    }
};

// clang-format off
const Family<CellarDoor> obj_trappdoor{"obj_trappdoor", {
    .id = 1, .label = 20, .stand = {368, 316}, .facing = Facing::right,
    // The key at a door that it has already opened: she waits with it, until the click is given up.
    .ready = [] { return global.use == 0 || global.marked != item_cellarkey || door_is(cellar_door::locked); },
    .cycles = {
        {.when = [] { return door_is(cellar_door::locked); },
         .lines = {{342, Pose::doorback, [](HotspotInstance&) { play_effect("snd_forcedoor"_sound); }},
                   {343, Pose::stand},
                   {344, Pose::roid}}},
        {.when = [] { return door_is(cellar_door::unlocked); },
         .lines = {{0, Pose::startled, open_the_door}}},
    },
    .items = {{item_cellarkey, {0, Pose::pickup, unlock}, [] { return door_is(cellar_door::locked); }}},
    .exit = {.to = rooms::operations, .when = [] { return door_is(cellar_door::woken_below); }},
    .opens = &obj_gorroweffect,
}};

const Hotspot obj_godowntrapp{"obj_godowntrapp", {
    .label = 29, .arrival = Arrival::at_press,
    .lines = {{.then = [](HotspotInstance&) {
        play_effect("snd_walkupstairs"_sound, 0.9, 1);
        leave_for(rooms::stadrum);
    }}},
    .deaf_to_items = true,
}};
// clang-format on

class StairsRoom : public RoomController {
    void set_up() override {
        // A game left while the tremor ran comes back after it.
        if (door_is(cellar_door::opened)) global.celldoor = cellar_door::woken_below;
    }

    // Nothing in the room answers while the tremor runs.
    void play_scenes() override {
        if (door_is(cellar_door::opened)) global.hideall = 1;
    }
};

const Object<StairsRoom> obj_trappsave{"obj_trappsave"};
const GameRoom trapporna{"trapporna", obj_trappsave};

}  // namespace
}  // namespace vael
