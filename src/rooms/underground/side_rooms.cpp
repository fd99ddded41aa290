// The three small rooms off the operations corridor, and their patients. Vael only looks from the door: what
// she sees answers at once, and she goes back by the arrow.

#include "core/language.h"
#include "core/room_controller.h"
#include "core/shakes.h"
#include "core/story.h"
#include "hud/hotspot.h"
#include "rooms/game_room.h"

namespace vael {
namespace {

bool hands_empty() { return global.use == 0; }

// clang-format off
// Lies on the table in the insane world only. She tells it that it may get up.
const Hotspot obj_deadperson{"obj_deadperson", {
    .label = 1, .label_when = hands_empty, .arrival = Arrival::at_press, .ignores_locks = true,
    .lines = {{218}}, .deaf_to_items = true,
}};

// The big lamp, the laid-out instruments, the drain.
const Hotspot obj_opromclicks{"obj_opromclicks", {
    .label = 1, .label_when = hands_empty, .arrival = Arrival::at_press, .ignores_locks = true,
    .lines = {{215}, {216}, {217}}, .deaf_to_items = true,
}};
// clang-format on

// Shown in one world and gone in the other; while the world turns it stays as it was. Only what can be seen
// answers.
class OneWorldThing : public HotspotInstance {
public:
    void press() override {
        if (alpha >= 1) HotspotInstance::press();
    }
    void step() override {
        HotspotInstance::step();
        if (is_sane()) alpha = seen_in() == InWorld::sane ? 1 : 0;
        if (is_insane()) alpha = seen_in() == InWorld::insane ? 1 : 0;
    }

protected:
    virtual InWorld seen_in() const { return InWorld::sane; }
};

// The word on the wall of the twins' room is written in the player's language.
class Scrawl : public OneWorldThing {
public:
    void step() override {
        OneWorldThing::step();
        frame = language_frame(global.language);
    }

protected:
    InWorld seen_in() const override { return InWorld::insane; }
};

// The boy in the third room: his picture is the world's.
class Boy : public HotspotInstance {
public:
    void step() override {
        HotspotInstance::step();
        if (is_sane()) frame = 0;
        if (is_insane()) frame = 1;
    }
};

// clang-format off
const Family<OneWorldThing> obj_twinrom_twins{"obj_twinrom_twins", {
    .label = 1, .labelled = Labelled::always, .label_when = is_sane,
    .arrival = Arrival::at_press, .ignores_locks = true,
    .voice = Voice::closeup, .lines = {{84}, {85}, {86}}, .repeat_frames = 5, .deaf_to_items = true,
}};
const Family<Scrawl> obj_twinrom_scrawl{"obj_twinrom_scrawl", {
    .label = 1, .arrival = Arrival::at_press, .ignores_locks = true,
    .voice = Voice::closeup, .lines = {{87}}, .deaf_to_items = true,
}};
const Family<Boy> obj_oprom2_boy{"obj_oprom2_boy", {
    .label = 1, .arrival = Arrival::at_press, .ignores_locks = true, .voice = Voice::closeup,
    .sane = {{93}, {94}, {95}}, .insane = {{90}, {91}, {92}}, .repeat_frames = 5, .deaf_to_items = true,
}};
// clang-format on

// The three controllers differ only in whether they put the body away in the sane world.
class SideRoom : public RoomController {
public:
    explicit SideRoom(bool hides_the_body) : hides_the_body_(hides_the_body) {}

private:
    void set_up() override { global.stoppedmoving = 1; }

    void furnish(bool insane) override {
        if (insane) {
            obj_deadperson.activate();
            // The insane world's tremor never gets to move the view in here.
            if (obj_vibrate.exists()) stop_tremor();
        } else if (hides_the_body_) {
            obj_deadperson.deactivate();
        }
    }

    void leave() override { "snd_vent"_sound.stop(); }

    bool hides_the_body_;
};

class BodyRoom : public SideRoom {
public:
    BodyRoom() : SideRoom(true) {}
};

class OtherRoom : public SideRoom {
public:
    OtherRoom() : SideRoom(false) {}
};

const Object<BodyRoom> obj_oprom3save{"obj_oprom3save"};
const Object<OtherRoom> obj_optwinsave{"obj_optwinsave"};
const Object<OtherRoom> obj_oprom2save{"obj_oprom2save"};
const GameRoom oprom3{"oprom3", obj_oprom3save};
const GameRoom optwin{"optwin", obj_optwinsave};
const GameRoom oprom2{"oprom2", obj_oprom2save};

}  // namespace
}  // namespace vael
