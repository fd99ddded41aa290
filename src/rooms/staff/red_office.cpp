// The vision at the foot of the red stairs. The player only listens.

#include "conversations/red_office.h"

#include "core/fades.h"
#include "core/room_controller.h"
#include "core/shakes.h"
#include "core/story.h"
#include "hud/purse.h"
#include "rooms/game_room.h"

namespace vael {
namespace {

class VisionRoom : public RoomController {
public:
    // Public because end_red_vision, outside the class, names fade_out.
    enum Timer { first_line = 1, fade_out };

    VisionRoom() : RoomController({.load = Load::never}) {}

private:
    // Takes control from the player, starts the fade and leaves the first line to a timer of 45.
    void set_up() override {
        global.stoppedmoving = 1;
        global.clicked = global.movable = global.use = 0;
        obj_longfade.create();
        set_timer(first_line, 45);
    }

    // Set ahead of the first save, so that the vision already counts as seen in it.
    void before_first_save() override { global.sawgrace = vision::seen; }

    void on_room_timer(int number) override {
        if (number == first_line) obj_redhalvek_speak(1).say();
        if (number == fade_out) obj_longfadein.ensure();
    }

    // These values are written again on each call and not just once in set_up, so a change made
    // elsewhere does not last.
    void play_scenes() override {
        global.hideinv = 1;
        global.hideall = 1;
        global.insanemode = world_mode::insane;
        obj_hudpurse.set(&Purse::alpha, 0);
        request_removal(obj_vibrate);
    }
};

const Object<VisionRoom> obj_redofficesave{"obj_redofficesave"};
const GameRoom Redoffice{"Redoffice", obj_redofficesave};

}  // namespace

using namespace beat;

// With no again() or become() at the end, he goes through his images and back once for each time
// he is created.
const Person obj_redhalvektalk{"obj_redhalvektalk",
                               {.scale = 0.8, .beats = {forward(2), backward(2)}},
                               {.sprite = "spr_redhalvektalk"_sprite}};
const Person obj_officegrace{"obj_officegrace", {.scale = 0.9}, {.sprite = "spr_officegrace"_sprite}};
const Person obj_officegracespeak{"obj_officegracespeak",
                                  {.scale = 0.9, .beats = {forward(2), become(obj_officegrace)}},
                                  {.sprite = "spr_officegracespeak"_sprite}};

// Only sets a timer; the fade itself begins in on_room_timer, after the caller has returned.
void end_red_vision() { obj_redofficesave.set_timer(VisionRoom::fade_out, 1); }

}  // namespace vael
