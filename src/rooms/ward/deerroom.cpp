// Phil's room, between Vael's and the corridor.

#include "rooms/ward/deerroom.h"

#include "core/ambience.h"
#include "core/critters.h"
#include "core/dressing.h"
#include "core/fades.h"
#include "core/items.h"
#include "core/language.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/shakes.h"
#include "core/story.h"
#include "core/tints.h"
#include "hud/apparition.h"
#include "rooms/closeup.h"
#include "rooms/game_room.h"
#include "rooms/ward/lock_box.h"

namespace vael {
namespace {

// The door

bool door_is_open() { return global.insanedoor > ward_door::locked; }
// Both the exit's condition and the test in WardDoor::step. With the door open and Phil still at
// not_met it is false, which is the one case where he stops her.
bool phil_lets_her_go() { return door_is_open() && global.madboy != phil_stage::not_met; }

void rattle(HotspotInstance& door) {
    door.later(1, [](HotspotInstance&) { play_effect("snd_forcedoor"_sound); });
}

// Reached through the self-made key, and only while door_is_locked holds. The stage is set before
// the save, so the open door is part of what is saved, and WardDoor::step then shows the open
// picture.
void unlock(HotspotInstance& /*door*/) {
    play_effect("snd_unlock1"_sound);
    global.insanedoor = ward_door::opened;
    scrSave();
}

void go_out(HotspotInstance& /*door*/) {
    // Moves on from awake alone, so leaving again later does not set back a story that has got
    // further.
    if (global.firstplay == story_stage::awake) global.firstplay = story_stage::out_of_the_ward;
    leave_for(rooms::vaelcorridor);
}

// His voice brings her out of the insane world.
void phil_calls_out(HotspotInstance& /*door*/) {
    obj_boydialogdeer(13).say();
    // He says his line in either world, but the rest applies only to the insane one. In the sane
    // world there is nothing to undo, and the pills are left as they are.
    if (!is_insane()) return;
    global.insanemode = world_mode::sane;
    flash();
    request_removal(obj_redeffect);
    stop_tremor();
    pills_parent.set(&Pills::click, Pills::State::ready);
}

// The first time she means to leave by it, Phil stops her.
class WardDoor : public HotspotInstance {
public:
    // The check comes before the base step, so that hold_her_back can forget the click before
    // HotspotInstance::step gets to see it and walk her out.
    void step() override {
        sprite = door_is_open() ? "spr_opendoor"_sprite : "spr_closeddoor"_sprite;
        // True for one attempt only: hold_her_back moves madboy on from not_met, after which
        // phil_lets_her_go holds for as long as the door is open. She must also have reached the
        // stand, so he speaks when she is at the door and not when it is clicked.
        if (door_is_open() && !phil_lets_her_go() && pending() && heroine_stands_at(stand)) {
            // A pill that has yet to work would turn the world in the middle of his talk.
            if (global.insanemode == world_mode::switching) return;
            hold_her_back();
        }
        HotspotInstance::step();
    }

private:
    void hold_her_back() {
        // Drops the click and the item in hand first, since the exit also accepts a click with an
        // item and would otherwise still have one to act on.
        forget_click();
        put_item_away();
        face(Facing::left);
        global.hideall = 1;
        global.madboy = phil_stage::spoke_at_door;
        // Saved with his stage already moved on, so a game loaded from here does not have him stop
        // her at the door a second time.
        scrSave();
        later(1, phil_calls_out);
    }
};

// The things

// The record is scrawled on in the insane world.
class PhilsRecord : public HotspotInstance {
public:
    void step() override {
        HotspotInstance::step();
        // Frame 0 is the clean page and the scrawled ones follow it, one for each language: a
        // language_frame of 2 shows frame 3.
        frame = is_insane() ? 1 + language_frame(global.language) : 0;
    }
};

class Teddy : public HotspotInstance {
public:
    void step() override {
        HotspotInstance::step();
        // While the world is neither sane nor insane, as in the middle of a switch, the teddy
        // keeps the alpha it had instead of jumping.
        if (is_sane() || is_insane()) alpha = is_sane() ? 1 : 0;
    }
};

class RockingHorse : public HotspotInstance {
public:
    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        // Stops the animation and goes back to the first image together, so the horse does not
        // stay tilted at whatever image the timer caught.
        if (number == come_to_rest) frame = frame_speed = 0;
    }

private:
    // Numbered from first_own_timer so that it cannot clash with the timers of HotspotInstance,
    // which on_timer serves first.
    static constexpr int come_to_rest = first_own_timer;

    void examined() override {
        play_effect("snd_rockchair"_sound, 0.9, 1);
        frame = 0;
        frame_speed = 0.5;
        // At half an image a step, 36 steps make 18 images of rocking. Examining it again
        // meanwhile starts the rocking over from frame 0.
        set_timer(come_to_rest, 36);
    }
};

// The stag's head tears loose when she first looks at it, and comes off when she tries to put it back.
class DeerHead : public HotspotInstance {
public:
    // Belongs to the instance and is not saved, unlike global.deerhead. On a later visit she is
    // therefore startled again, but give_way finds the stage already reached and neither the sound
    // nor the fall is repeated.
    bool startled_her = false;  // on this visit

    void created() override {
        HotspotInstance::created();
        if (global.deerhead == deer_head::on_wall) return;
        // A head that came down on an earlier visit is shown at the end of its fall: the last
        // image of tearing if it only tore loose, of dropping if it came off as well.
        sprite = global.deerhead < deer_head::second_picture ? tearing() : dropping();
        frame = sprite.last_frame();
    }

    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        // The timer keeps itself going: each call shows one more image and sets the next, and on
        // the last image it is not set again, so the head stays there.
        if (number != next_image || on_last_frame()) return;
        frame += 1;
        set_timer(next_image, pace);
    }

    void tear_loose() {
        startled_her = true;
        give_way(deer_head::fallen, tearing());
    }

    void come_off() { give_way(deer_head::second_picture, dropping()); }

private:
    static constexpr int next_image = first_own_timer;
    static constexpr int pace = 3;

    static Sprite tearing() { return "spr_deerhead1"_sprite; }
    static Sprite dropping() { return "spr_deerhead2"_sprite; }

    // The stage only ever rises. A call for a stage already reached returns before the save and
    // the sound, so the lines that lead here may come round any number of times.
    void give_way(int stage, Sprite fall) {
        if (global.deerhead >= stage) return;
        global.deerhead = stage;
        scrSave();
        play_effect("snd_deerheadoff"_sound);
        sprite = fall;
        frame = 0;
        set_timer(next_image, pace);
    }
};

extern const Family<DeerHead> obj_deerheadon;

bool deer_is_unseen() { return !obj_deerheadon.get(&DeerHead::startled_her); }
void deer_tears_loose(HotspotInstance& /*head*/) { obj_deerheadon.each(std::mem_fn(&DeerHead::tear_loose)); }
void deer_comes_off(HotspotInstance& /*head*/) { obj_deerheadon.each(std::mem_fn(&DeerHead::come_off)); }

bool door_is_locked() { return !door_is_open(); }

// clang-format off
const CloseButton obj_philclose{"obj_philclose", {565, 61}};

const Viewer obj_phildoc{"obj_phildoc", {
    .paper = "spr_phildoc"_sprite, .page = "phil", .scrawl = "spr_youcansee"_sprite,
    .thoughts = {51}, .insane_thought = 71, .button = &obj_philclose,
}};

const Family<PhilsRecord> obj_journal2{"obj_journal2", {
    .id = 15, .label = 18, .labelled = Labelled::while_free,
    .stand = {448, 288}, .on_spot = OnSpot::walk_anyway, .facing = Facing::left,
    .lines = {{.pose = Pose::stand, .then = [](HotspotInstance&) { obj_phildoc.ensure(); }}},
    .opens = &obj_phildoc,
}};

// Only the self-made key does anything, and only while the door is locked. The other four items
// bring her to the door for a line and change nothing.
const Family<WardDoor> obj_door{"obj_door", {
    .id = 3, .label = 20, .labelled = Labelled::while_free,
    .stand = {524, 280}, .facing = Facing::left, .eye = Point{529, 85},
    .lines = {{38, Pose::doorback, rattle}, {39, Pose::angry}, {40, Pose::doorback, rattle}},
    .items = {
        {item_selfmadekey, {41, Pose::pickup, unlock}, door_is_locked},
        {item_hairpin, {385, Pose::pickup}},
        {item_needle, {386, Pose::pickup}},
        {item_hook, {387, Pose::pickup}},
        {item_smallkey, {388, Pose::pickup}},
    },
    .exit = {.to = rooms::vaelcorridor, .when = phil_lets_her_go, .double_click = true, .with_item = true,
             .walk_out = go_out},
}, {.sprite = "spr_closeddoor"_sprite}};

const Hotspot obj_chair{"obj_chair", {
    .id = 7, .label = 19, .labelled = Labelled::while_free, .stand = {576, 288}, .facing = Facing::right,
    .lines = {{47, Pose::angry}, {48, Pose::wonder}},
}};

// Phil's bed.
const Hotspot obj_bed2{"obj_bed2", {
    .id = 8, .label = 21, .labelled = Labelled::while_free,
    .stand = {240, 368}, .facing = Facing::left, .eye = Point{178, 236}, .guard = is_sane,
    .lines = {{51, Pose::stand}},
}};

// InWorld::sane goes with Teddy::step, which makes the picture invisible in the insane world.
// Change one and the other has to follow.
const Family<Teddy> obj_teddy{"obj_teddy", {
    .id = 66, .label = 22, .labelled = Labelled::while_free,
    .stand = {368, 368}, .facing = Facing::left, .world = InWorld::sane,
    .lines = {{44, Pose::unsure}, {45, Pose::gugga}},
}};

const Hotspot obj_doll{"obj_doll", {
    .id = 5, .label = 23, .labelled = Labelled::while_free, .stand = {448, 288}, .facing = Facing::left,
    .lines = {{42, Pose::sad}, {43, Pose::angry}},
}};

const Family<RockingHorse> obj_horsetoy{"obj_horsetoy", {
    .id = 43, .label = 107, .labelled = Labelled::while_free,
    .stand = {505, 360}, .facing = Facing::right, .eye = Point{564, 302},
    .lines = {{156, Pose::hello}, {157, Pose::gugga}, {158, Pose::smile}},
}};

// The flag written here is the one that play_scenes reads to put the box to sleep.
const Hotspot obj_musicbox{"obj_musicbox", {
    .id = 1, .label = 24, .stand = {240, 360}, .facing = Facing::left,
    .lines = {{49, Pose::pickup,
               pick_up({.flag = &global.musicboxpicked, .sound = "snd_pickup2"_sound, .hides = true})}},
    .item_pose = Pose::none,
}};

const Family<DeerHead> obj_deerheadon{"obj_deerheadon", {
    .id = 6, .label = 25, .stand = {576, 288}, .facing = Facing::right, .eye = Point{656, 150},
    .lines = {{57, Pose::sad}, {58, Pose::pickup, deer_comes_off}},
    .cycles = {{deer_is_unseen, {{56, Pose::scared, deer_tears_loose}}}},
    .item_pose = Pose::none,
}};

// Phil's shadow.
const SlowApparition obj_madmonster{"obj_madmonster", {
    .id = 50, .label = 26, .stand = {416, 304}, .facing = Facing::left, .eye = Point{368, 112},
    .voice = Voice::insane, .lines = {{3, Pose::stand}, {4, Pose::scared}, {5, Pose::scared}},
}};
// clang-format on

// What runs off the shadow on to Phil.
const Object<> obj_philmelt{"obj_philmelt", {.sprite = "spr_philmelt"_sprite, .depth = 5}};

class Deerroom : public RoomController {
private:
    // A timer's number, not a distance. on_room_timer takes any number for this one, so a second
    // room timer would need a test there.
    static constexpr int walk_to_doctor = 2;
    static constexpr Point doctors_place{630, 360};

    // Holds until the doctor sets off, when end_visit stores doctor_left. Until then it also keeps
    // the screen for the scene.
    static bool doctor_is_waiting() { return global.corrnurse == corridor_nurse::back_in_room; }

    static bool scene_has_the_screen() {
        return lock_box_up() || viewer_parent.exists() || line_parent.exists() || doctor_is_waiting() ||
               obj_vaelphil_walk.exists() || gorrow_has_the_room();
    }

    void set_up() override {
        if (!doctor_is_waiting()) return;
        // Set at once, because play_scenes has yet to work it out for this room and she must not
        // walk off before the doctor's scene.
        global.hideall = 1;
        global.insanemode = world_mode::sane;
        stop_insane_sounds();  // They came in with her, and this room never learns of them.
        obj_doc_armstand.create(doctors_place);
        set_timer(walk_to_doctor, 30);
    }

    void on_room_timer(int /*number*/) override { heroine.change_all_into(obj_vaelphilwalk); }

    // The hotspots are put to sleep and woken, so they keep their state between worlds. The melt
    // has none to keep and is made afresh at its sprite's home place.
    void furnish(bool insane) override {
        obj_deerheadon.set_active(insane);
        obj_madmonster.set_active(insane);
        obj_tohappiness.set_active(insane);
        insane ? obj_philmelt.ensure(obj_philmelt.traits().sprite.home()) : obj_philmelt.remove_all();
        keep_critters(insane, {.cockroach = true, .flies = true});
    }

    void play_scenes() override {
        // Worked out anew on each call, so a 1 written elsewhere, as by hold_her_back or a
        // greeting, lasts only if one of these conditions has come true by then. A new scene for
        // this room has to be added to scene_has_the_screen.
        global.hideall = scene_has_the_screen();
        // Checked here and not just at the moment of picking up, so the box is also gone when she
        // comes back to the room.
        if (global.musicboxpicked != pickup_flag::untouched) obj_musicbox.deactivate();
        keep_lock_box();
    }

    bool locks_walking() const override { return global.hideall == 1; }
};

const Object<Deerroom> obj_deerroomsave{"obj_deerroomsave"};
const GameRoom phils_room{"Deerroom", obj_deerroomsave};

}  // namespace
}  // namespace vael
