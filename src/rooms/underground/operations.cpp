// The operations wing's corridor, under the kitchen. Its doors lead back to the stairs, into three small
// rooms and up to the reception; a gate at its end stays locked. In the insane world something that was
// never born waits here, with a headless horse from the nursery.

#include "core/critters.h"
#include "core/dressing.h"
#include "core/effect.h"
#include "core/fades.h"
#include "core/items.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/story.h"
#include "engine/random.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "player/forms.h"
#include "rooms/closeup.h"
#include "rooms/game_room.h"
#include "text/message_line.h"

namespace vael {
namespace {

// The patient chart, up close: Robert's, with his operation on it.

const CloseButton obj_opclose{"obj_opclose", {561, 48}};

// While the world turns she cannot make head or tail of it: a press then says nothing.
class PatientChart : public OpenDocument {
public:
    void press() override {
        if (global.insanemode != world_mode::switching) OpenDocument::press();
    }
};

// clang-format off
const Family<PatientChart> obj_robertchar{"obj_robertchar", {
    .paper = "spr_robertchar"_sprite, .page = "op", .scrawl = "spr_youcansee"_sprite,
    .thoughts = {31, 32, 33}, .insane_thought = 71, .button = &obj_opclose,
}};

const Hotspot obj_robchart{"obj_robchart", {
    .id = 1, .label = 94, .stand = {256, 336}, .facing = Facing::left,
    .lines = {{0, Pose::stand, [](HotspotInstance&) { obj_robertchar.ensure(); }}},
}};
// clang-format on

// The small flaps in the side doors. The first visit to a door slides its flap down, and she can see in.
class Flap : public Instance {
public:
    bool open = false;

    void step() override {
        if (open && y < 206) y += 4;
    }
};

const Object<Flap> obj_lildorleft{"obj_lildorleft", {.depth = 9}};
const Object<Flap> obj_lildorright{"obj_lildorright", {.depth = 9}};

// A side door slides its flap down on the first arrival of the visit, and lets her through on every later
// one.
bool flap_open(const Object<Flap>& flap) { return flap.get(&Flap::open, false); }

HotspotAction slide(const Object<Flap>& flap) {
    return [&flap](HotspotInstance&) {
        play_effect("snd_lockeddrawer"_sound);
        flap.set(&Flap::open, true);
        global.message = 0;
        restart_text();
    };
}

// clang-format off
const Hotspot obj_opclick_left{"obj_opclick_left", {
    .id = 11, .label = 20, .stand = {406, 315}, .facing = Facing::right, .eye = Point{448, 190},
    .cycles = {{.when = [] { return !flap_open(obj_lildorleft); },
                .lines = {{0, Pose::pickup, slide(obj_lildorleft)}}}},
    .refusals = Refusals::lock,
    .exit = {.to = rooms::optwin, .when = [] { return flap_open(obj_lildorleft); }},
}};
const Hotspot obj_opclick_right{"obj_opclick_right", {
    .id = 12, .label = 20, .stand = {480, 315}, .facing = Facing::right, .eye = Point{518, 190},
    .cycles = {{.when = [] { return !flap_open(obj_lildorright); },
                .lines = {{0, Pose::pickup, slide(obj_lildorright)}}}},
    .refusals = Refusals::lock,
    .exit = {.to = rooms::oprom2, .when = [] { return flap_open(obj_lildorright); }},
}};

// A door that she reaches on foot: she turns to it, takes hold, and the corridor fades.
void leave_with(HotspotInstance& door, int room, Pose pose) {
    face(Facing::left);
    leave_for(room);
    door.later(1, [pose](HotspotInstance&) { request_pose(pose); });
}

// The door back to the stairs. It lets her through whatever she holds.
const Hotspot obj_celardor{"obj_celardor", {
    .id = 2, .label = 29, .stand = {304, 304}, .on_spot = OnSpot::walk_anyway, .facing = Facing::left,
    .eye = Point{260, 150},
    .exit = {.to = rooms::trapporna, .double_click = true, .with_item = true,
             .walk_out = [](HotspotInstance& door) { leave_with(door, rooms::trapporna, Pose::pickup); }},
}};

// The gate at the end: shut from this side too.
const Hotspot obj_opgrind{"obj_opgrind", {
    .id = 3, .label = 36, .stand = {639, 354}, .facing = Facing::right, .eye = Point{696, 190},
    .lines = {{345, Pose::doorside, [](HotspotInstance&) { play_effect("snd_lockfence"_sound); }},
              {346, Pose::smile}, {347, Pose::angry}},
    .refusals = Refusals::lock,
}};

const Hotspot obj_robertrom{"obj_robertrom", {
    .id = 4, .label = 20, .stand = {208, 365}, .facing = Facing::left, .eye = Point{168, 208},
    .exit = {.to = rooms::oprom3, .double_click = true,
             .walk_out = [](HotspotInstance& door) { leave_with(door, rooms::oprom3, Pose::stand); }},
}};
// clang-format on

// Up the stairs to the reception: she climbs out of the picture while it goes dark.
void climb_out(Heroine& vael) {
    global.stoppedmoving = 1;
    end_marker();
    vael.frame = 0;
    vael.frame_speed = 0.6;
    vael.scale_x = -0.74;
    vael.scale_y = 0.74;
    vael.follow(Path{{{560, 304}, {612, 272}}}, 3.5);
    play_effect("snd_walkupstairs"_sound, 0.9, 1);
}

const HeroineForm obj_vaeltorecept{"obj_vaeltorecept",
                                   {.created = climb_out,
                                    .step =
                                        [](Heroine& vael) {
                                            vael.alpha -= 0.1;
                                            if (!vael.on_path()) vael.alpha = 0;
                                        }},
                                   {.sprite = "spr_vael_walk"_sprite}};

void walk_upstairs(HotspotInstance&) {
    walk_out_to(rooms::reception);
    for (const HeroineForm* form : {&obj_vael_blink, &obj_player, &obj_vael_headright})
        form->change_all_into(obj_vaeltorecept);
}

// clang-format off
const Hotspot obj_receptdoory{"obj_receptdoory", {
    .id = 7, .label = 30, .stand = {560, 304}, .eye = Point{596, 176},
    .deaf_to_items = true,
    .exit = {.to = rooms::reception, .double_click = true, .walk_out = walk_upstairs},
}};

// The insane world's visitors. The horse hangs from the lamp hook; what was never born lies in a jar on the
// trolley below it.
const Hotspot obj_unbornbebe{"obj_unbornbebe", {
    .id = 14, .label = 74, .stand = {432, 352}, .facing = Facing::left, .eye = Point{384, 160},
    .world = InWorld::insane, .voice = Voice::insane,
    .lines = {{36, Pose::wonder}, {37, Pose::smile}, {38, Pose::scared}},
}, {.sprite = "spr_unbornbebe"_sprite, .depth = 9}};

const Hotspot obj_unbornclick{"obj_unbornclick", {
    .id = 15, .label = 113, .stand = {432, 352}, .facing = Facing::left, .eye = Point{384, 288},
    .world = InWorld::insane, .voice = Voice::insane,
    .lines = {{28, Pose::wonder}, {29, Pose::wonder}, {30, Pose::wonder}},
}};
// clang-format on

// Runs down the wall, rests, and runs again.
const Family<Dripping> obj_unbornblood{"obj_unbornblood",
                                       {.first_wait = 0, .pauses = {60, 90, 120}},
                                       {.sprite = "spr_unbornblood"_sprite, .depth = 11}};

class CorridorRoom : public RoomController {
    void furnish(bool insane) override {
        if (!insane) {
            obj_unbornbebe.remove_all();
            obj_unbornblood.remove_all();
        } else if (!obj_unbornbebe.exists()) {
            obj_unbornbebe.create({138, 157});
            obj_unbornblood.create({364, 172});
        }
        keep_critters(insane, {.flies = true});
    }
};

const Object<CorridorRoom> obj_operationsave{"obj_operationsave"};
const GameRoom operations{"operations", obj_operationsave};

}  // namespace
}  // namespace vael
