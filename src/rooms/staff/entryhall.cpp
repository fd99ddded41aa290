// The entrance hall, twice: on the way from the ward down to the night guard, where the front door stays
// shut, and at the end of the chapter, back from the reception, when it opens. Both halls are made of the
// same things, and each asks which hall it is in.

#include "core/effect.h"
#include "core/fades.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/engine.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "player/heroine.h"
#include "rooms/game_room.h"
#include "rooms/staff/insane_hall.h"

namespace vael {
namespace {

bool in_hall(int room) { return global.lastroom == room; }
bool on_the_way_down() { return in_hall(rooms::entryhall); }
bool at_the_end() { return in_hall(rooms::lastentry); }

const Sound outside = "snd_outinsects"_sound;

// The front door. In the first hall it never opens; in the last it opens once the alarm is off.

class FrontDoor : public HotspotInstance {
public:
    enum State { closed = 0, unlocked = 1, open = 3 };
    int open_state = closed;

    void created() override {
        HotspotInstance::created();
        frame = 0;
        frame_speed = 0;
        if (at_the_end()) stand = {418, 296};
    }

    void on_timer(int number) override {
        if (number != swing) return HotspotInstance::on_timer(number);
        for (Instance* picture : obj_entryxdoor.all()) picture->alpha = 0;
        if (!on_last_frame()) {
            frame += 1;
            return set_timer(swing, 2);
        }
        global.larm = alarm_state::front_door_open;
        scrSave();
    }

    void step() override {
        if (open_state == unlocked) {
            play_effect("snd_opendoor"_sound);
            play_effect("snd_openvent"_sound);
            loop_effect(outside);
            open_state = open;
            set_timer(swing, 1);
        }
        if (global.larm == alarm_state::front_door_open) {
            frame = sprite.last_frame();
            open_state = open;
            loop_effect(outside);
        }
        HotspotInstance::step();
    }

    bool wide_open() const { return open_state == open && on_last_frame(); }

private:
    static constexpr int swing = first_own_timer;
};

const FrontDoor* front_door();

bool alarm_armed() { return global.larm == alarm_state::armed; }
bool door_shut() { return front_door() && front_door()->open_state == FrontDoor::closed; }
bool door_swinging() { return front_door() && !door_shut() && !front_door()->wide_open(); }

void unlock(HotspotInstance& door) {
    play_effect("snd_unlock1"_sound);
    static_cast<FrontDoor&>(door).open_state = FrontDoor::unlocked;
}

// The yellow door: its picture opens frame by frame, and never by itself.
// clang-format off
const Family<FrontDoor> obj_firstyellowdoor{"obj_firstyellowdoor", {
    .id = 5, .label = 20, .stand = {480, 352}, .facing = Facing::left,
    .cycles = {
        {on_the_way_down, {{327, Pose::unsure}, {328, Pose::wonder}, {329, Pose::roid}}},
        {[] { return at_the_end() && alarm_armed(); }, {{99, Pose::unsure}, {100, Pose::unsure}, {144, Pose::unsure}}},
        {[] { return at_the_end() && door_shut(); }, {{.then = unlock}}},
        // While it swings she only watches.
        {door_swinging, {{}}},
    },
    .item_pose = Pose::roid,
    .exit = {.to = rooms::outyellow, .when = [] { return at_the_end() && front_door() && front_door()->wide_open(); }},
}};
// clang-format on

const FrontDoor* front_door() { return static_cast<const FrontDoor*>(obj_firstyellowdoor.first()); }

// The reception's window, too high to talk through. From the last hall it is the way back in.

class ReceptionWindow : public HotspotInstance {
    void created() override {
        HotspotInstance::created();
        if (at_the_end()) stand = {256, 317};
    }
};

// clang-format off
const Family<ReceptionWindow> obj_receptentry{"obj_receptentry", {
    .id = 3, .label = 91, .stand = {288, 352}, .facing = Facing::left,
    .lines = {{321, Pose::smile}, {322, Pose::unsure}, {323, Pose::angry}},
    .exit = {.to = rooms::reception, .when = at_the_end, .with_item = true,
             .walk_out = [](HotspotInstance&) { go_to(rooms::reception); }},
}};

// The rest answer in the first hall only; the last one has them in its picture alone.

const Hotspot obj_entrysign{"obj_entrysign", {
    .id = 4, .label = 92, .stand = {384, 352}, .facing = Facing::left,
    .lines = {{324, Pose::stand}, {325, Pose::angry}, {326, Pose::unsure}},
}};

// The founder, over the stairs.
const Hotspot obj_aldricside{"obj_aldricside", {
    .id = 6, .label = 90, .stand = {528, 352}, .facing = Facing::right,
    .lines = {{309, Pose::unsure}, {310, Pose::wonder}, {311, Pose::shun}},
}};

// The grille before the cellar stairs. Under Lumarine her hands will not close on it.
const Hotspot obj_entrygrid{"obj_entrygrid", {
    .id = 7, .label = 44, .stand = {516, 348}, .facing = Facing::left, .guard = is_sane,
    .lines = {{330, Pose::doorback, [](HotspotInstance& grille) {
                   grille.later(1, [](HotspotInstance&) { play_effect("snd_lockfence"_sound); });
               }},
              {331, Pose::unsure}, {332, Pose::wonder}},
    .refusals = Refusals::lock,
}};

const Hotspot obj_entrylarm{"obj_entrylarm", {
    .id = 23, .label = 103, .stand = {400, 352}, .facing = Facing::left,
    .lines = {{404, Pose::wonder}, {405, Pose::wonder}, {406, Pose::wonder}},
    .item_pose = Pose::wonder,
}};

const Hotspot obj_entrypass{"obj_entrypass", {
    .id = 2, .label = 31, .stand = {200, 368}, .on_spot = OnSpot::walk_anyway,
    .exit = {.to = rooms::guardroom, .double_click = true, .with_item = true},
}};
// clang-format on

// Up the stairs to the ward, fading as she climbs.

void start_up(Heroine& vael) {
    global.stoppedmoving = 1;
    end_marker();
    face(Facing::right);
    vael.frame = 0;
    vael.frame_speed = 0.6;
    vael.set_scale(0.89);
    vael.scale_x = -vael.scale_y;
    vael.follow(Path{{vael.position(), Point{720, 352}}}, 3.5);
    play_effect("snd_walkupstairs"_sound, 0.9, 1);
}

const HeroineForm obj_vaeltovaelcorr{"obj_vaeltovaelcorr",
                                     {.created = start_up, .step = [](Heroine& vael) { vael.alpha -= 0.1; }},
                                     {.sprite = "spr_vael_walk"_sprite}};

void climb(HotspotInstance& /*stairs*/) {
    walk_out_to(rooms::vaelcorridor);
    heroine.change_all_into(obj_vaeltovaelcorr);
}

// clang-format off
const Hotspot obj_entryup{"obj_entryup", {
    .id = 1, .label = 30, .stand = {656, 360}, .on_spot = OnSpot::walk_anyway,
    .exit = {.to = rooms::vaelcorridor, .double_click = true, .with_item = true, .walk_out = climb},
}};
// clang-format on

// The old nurse, on her round through the hall at the end of the chapter. She does not see Vael.

class HallNurse : public Figure {
public:
    void created() override {
        Figure::created();
        set_timer(counted, 2);
    }

    void on_timer(int number) override {
        if (number != counted) return Figure::on_timer(number);
        global.oldnursewalk = old_nurse_walk::crossed_hall;
        scrSave();
    }

private:
    static constexpr int counted = 0;
};

void cross_the_hall(Figure& nurse) {
    constexpr double out_of_sight = 688;
    sort_with_heroine(nurse);
    footsteps("snd_nursestep"_sound, nurse.on_path());
    if (nurse.x > out_of_sight) fade_away(nurse, 0.1);
}

using namespace beat;

const Family<HallNurse> obj_lastentry_nursewalk{
    "obj_lastentry_nursewalk",
    {.scale = 0.87,
     .beats = {cycle(0.9), walk([] { return "oldnursepath2"_path; }, 4)},
     .each_frame = cross_the_hall},
    {.sprite = "spr_oldnurse_walking"_sprite}};

// The halls

class Hall : public RoomController {
    void furnish(bool insane) override { insane ? build_insane_hall() : clear_insane_hall(); }
};

class EntryHall : public Hall {
    void leave() override { stop_hall_clocks(); }
};

class LastEntry : public Hall {
    void set_up() override {
        if (global.oldnursewalk < old_nurse_walk::crossed_hall) obj_lastentry_nursewalk.create({160, 384});
    }

    void leave() override {
        outside.stop();
        stop_hall_clocks();
        global.firstplay = story_stage::after_tremor;
    }
};

const Object<EntryHall> obj_entrycorsave{"obj_entrycorsave"};
const GameRoom entryhall{"entryhall", obj_entrycorsave};

const Object<LastEntry> obj_lastentrysave{"obj_lastentrysave"};
const GameRoom lastentry{"lastentry", obj_lastentrysave};

}  // namespace
}  // namespace vael
