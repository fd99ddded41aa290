// Nati's room under the eaves. The girl herself is in nati.cpp.

#include "core/critters.h"
#include "core/language.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/story.h"
#include "dialogue/speaker.h"
#include "hud/hotspot.h"
#include "rooms/closeup.h"
#include "rooms/game_room.h"
#include "rooms/ward/nati.h"

namespace vael {
namespace {

// Rocks once for each look. In the insane world it needs no push.
class RockingChair : public HotspotInstance {
public:
    // True from the look until the last image is reached. The start timer counts too, so a second
    // look is refused even before the first creak.
    bool rocking() const { return timer_armed(start) || timer_armed(next_image); }

    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        if (number == start) {
            play_effect(creak());
            // One look runs like this: examined() arms start, a frame later the creak sounds, then
            // an image passes every 2 frames. On the last image no timer is set, and step() puts
            // the chair back to image 0.
            set_timer(next_image, pace);
        } else if (number == next_image && !on_last_frame()) {
            frame += 1;
            set_timer(next_image, pace);
        }
    }

    void step() override {
        HotspotInstance::step();
        // In the sane world the speed must be 0, because on_timer() moves the images by hand and
        // both together would run too fast.
        frame_speed = is_insane() ? 0.5 : 0;
        if (is_insane() && !creak().playing()) play_effect(creak());
        // Also catches the return from the insane world, where the chair may have been stopped at
        // any image.
        if (is_sane() && !rocking()) frame = 0;
    }

private:
    // Starts at first_own_timer to keep clear of the base class, which is handed every number in
    // on_timer().
    enum Timer { start = first_own_timer, next_image };
    static constexpr int pace = 2;

    static Sound creak() { return "snd_rockchair"_sound; }

    void examined() override {
        frame = 0;
        set_timer(start, 1);
    }
};

// Declared ahead because chair_is_at_rest() needs the chair, while the chair's own record names
// that function as its ready test.
extern const Family<RockingChair> obj_natirock;

// Takes for granted that the room holds a chair: the result of first() is used unchecked.
bool chair_is_at_rest() { return !obj_natirock.first()->rocking(); }

void lift_the_lid(HotspotInstance&) { play_effect("snd_openwoodbox"_sound); }

void clown_laughs(HotspotInstance&) {
    // A second click during the laugh does not start it over.
    if (!"snd_clownlaugh"_sound.playing()) play_effect("snd_clownlaugh"_sound);
}

const CloseButton obj_natidocclose{"obj_natidocclose", {565, 61}};

// clang-format off
const Viewer obj_natidoc{"obj_natidoc", {
    .paper = "spr_natidoc"_sprite, .page = "ad", .scrawl = "spr_youcansee"_sprite,
    .thoughts = {68, 69, 70}, .insane_thought = 71, .button = &obj_natidocclose,
}};

// Her medical record.
const Hotspot obj_journal3{"obj_journal3", {
    .id = 15, .label = 99, .stand = {528, 304}, .gate = [] { return global.dialog == dialog_state::closed; },
    .lines = {{.then = [](HotspotInstance&) { obj_natidoc.ensure(); }}},
    .item_pose = Pose::stand, .opens = &obj_natidoc,
}};

const Family<RockingChair> obj_natirock{"obj_natirock", {
    .id = 2, .label = 76, .stand = {288, 336}, .facing = Facing::left,
    .world = InWorld::sane, .ready = chair_is_at_rest,
    .lines = {{282, Pose::gugga}, {283, Pose::smile}, {284, Pose::gugga}},
    .insane_sprite = "spr_natirock_insane"_sprite,
}};

// The clown picture: when the world turns he leaves it for the toy box.
const Hotspot obj_naticlown3{"obj_naticlown3", {
    .id = 5, .label = 10, .stand = {560, 304}, .facing = Facing::right,
    .sane   = {{279, Pose::wonder}, {280, Pose::sad}, {281, Pose::smile}},
    .insane = {{184, Pose::wonder}, {185, Pose::sad}, {186, Pose::smile}},
    .item_pose = Pose::angry, .insane_sprite = "spr_naticlowngone"_sprite,
}};

// The insane lines pair with the picture: the clown laughs at the first look, and the lid is heard
// at the second. In the sane world the lid comes first.
const Hotspot obj_natibox{"obj_natibox", {
    .id = 3, .label = 52, .stand = {256, 304}, .facing = Facing::right,
    .sane   = {{90, Pose::wonder, lift_the_lid}, {91, Pose::gugga}, {92, Pose::shun}},
    .insane = {{116, Pose::shun, clown_laughs}, {145, Pose::wonder, lift_the_lid}, {152, Pose::unsure}},
    .insane_sprite = "spr_natibox_clown"_sprite,
}};

const Hotspot obj_natisbed{"obj_natisbed", {
    .id = 7, .label = 21, .stand = {560, 320}, .facing = Facing::right, .eye_drop = 30,
    .sane   = {{278, Pose::angry}},
    .insane = {{115, Pose::evil}},
    .item_pose = Pose::angry,
}};

// The bedside table, with its flowers.
const Hotspot obj_natibord{"obj_natibord", {
    .id = 6, .label = 9, .stand = {544, 304}, .facing = Facing::left,
    .sane   = {{276, Pose::gugga}, {277, Pose::gugga}},
    .insane = {{46, Pose::pickup}},
}};

const Hotspot obj_natidoor{"obj_natidoor", {
    .id = 10, .label = 20, .stand = {208, 300}, .on_spot = OnSpot::stand,
    .exit = {.to = rooms::vaelcorridor, .double_click = true, .with_item = true},
}};
// clang-format on

const Object<> obj_natiflower{"obj_natiflower"};

// Keeps the room in step with the world, and remembers the world of the last call so as to notice
// the moment it turns.
class GirlsRoom : public RoomController {
    // The plaster is saved as given some seconds before the crayon lands in the purse. Whoever quit in
    // between gets the crayon now.
    void set_up() override {
        // Goes on only if the plaster has been handed over and the crayon is still untouched. The
        // two values set below are those crayon_received() would have set.
        if (global.pickaid < pickup_flag::given_up || global.crayonspicked != pickup_flag::untouched) return;
        global.nati = nati_stage::plaster_given;
        global.crayonspicked = pickup_flag::taken;
    }

    void furnish(bool insane) override {
        // Acts on the turn alone. was_insane_ begins as false, so entering the room when the world
        // is already insane counts as a turn too.
        if (insane && !was_insane_) nati::enter_insane_world();
        was_insane_ = insane;
        nati::furnish(insane);
        obj_natiflower.set(&Instance::frame, insane ? 1 : 0);
        // Frame 0 is the sane record and the insane ones follow by language: a language_frame() of
        // 0 gives frame 1, and 1 gives frame 2.
        obj_journal3.set(&Instance::frame, insane ? 1 + language_frame(global.language) : 0);
        keep_critters(insane, {.cockroach = true});
    }

    // A line on the screen holds Vael in place even when no scene has set hideall.
    bool locks_walking() const override { return global.hideall == 1 || line_parent.exists(); }

    // Either sound may still be playing when she walks out, and would be heard in the next room.
    void leave() override {
        "snd_drawonfloor"_sound.stop();
        "snd_clownlaugh"_sound.stop();
    }

    bool was_insane_ = false;
};

const Object<GirlsRoom> obj_natiroomsave{"obj_natiroomsave"};
const GameRoom natiroom{"natiroom", obj_natiroomsave};

}  // namespace
}  // namespace vael
