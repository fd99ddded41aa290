// The nurse station, next to Vael's room.

#include "core/critters.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "engine/engine.h"
#include "hud/apparition.h"
#include "hud/pill_bottle.h"
#include "rooms/game_room.h"
#include "rooms/ward/lock_box.h"
#include "rooms/ward/nurse_desk.h"
#include "rooms/ward/old_nurse.h"

namespace vael {
namespace {

// The sideboard's doors

struct Leaf {
    // Points to the story flag, 1 once this leaf has been opened. The closed and the open form of
    // a leaf must name the same one.
    double Global::*opened;
    const Type* open_form = nullptr;  // None for a door that is open.
    Sound creak;
};

// One leaf, in two forms. The closed form waits for open() and changes into the open one, which
// swings image by image and then records itself as opened.
class SideboardDoor : public Member<Leaf> {
public:
    void created() override {
        if (record().open_form) {
            // Opened on an earlier visit: the closed form gives way at once, and the open form
            // goes straight to its last image, with no swing and no creak.
            if (was_opened()) open();
        } else if (was_opened()) {
            frame = sprite.last_frame();
        } else {
            // Not yet recorded as opened, so it has just been clicked and the swing has to be
            // played.
            set_timer(0, swing_pace);
        }
    }

    void open() { change_into(*record().open_form); }

    void on_timer(int) override {
        // Heard on the first image alone. The right leaf has the sound and the left has none, so
        // the pair creaks once.
        if (frame == 0 && record().creak) play_effect(record().creak);
        frame += 1;
        if (!on_last_frame()) return set_timer(0, swing_pace);
        // Recorded when the swing is over. If she leaves before that, the leaf is shut again on
        // her next visit. Each leaf saves for itself.
        global.*record().opened = 1;
        scrSave();
    }

private:
    static constexpr int swing_pace = 2;

    bool was_opened() const { return global.*record().opened == 1; }
};
using Door = Family<SideboardDoor>;

const Door obj_pilldrawyeropenleft{
    "obj_pilldrawyeropenleft", {.opened = &Global::pillskap2}, {.sprite = "spr_pilldrawyeropenleft"_sprite}};
const Door obj_pilldrawyeropenright{"obj_pilldrawyeropenright",
                                    {.opened = &Global::pillskap1, .creak = "snd_ch1_opendrawer"_sound},
                                    {.sprite = "spr_pilldrawyeropenright"_sprite}};
// The numbers run crosswise: pillskap2 is the left leaf and pillskap1 the right, as in the open
// forms above.
const Door obj_pilldrawyerleft{"obj_pilldrawyerleft", {&Global::pillskap2, &obj_pilldrawyeropenleft}};
const Door obj_pilldrawyerright{"obj_pilldrawyerright", {&Global::pillskap1, &obj_pilldrawyeropenright}};

void open_sideboard(HotspotInstance&) {
    // Looks for closed forms, so once both leaves have changed a further look at the sideboard
    // finds nothing to open.
    for (const Door* door : {&obj_pilldrawyerleft, &obj_pilldrawyerright})
        door->each(std::mem_fn(&SideboardDoor::open));
}

// Scrapes back in three jerks as the nurse gets up.
class Chair : public Instance {
public:
    void step() override {
        // The nurse goes on getting up for many frames; pushed_ lets the first of them start the
        // chair and ignores the others.
        if (pushed_ || !old_nurse_is_getting_up()) return;
        pushed_ = true;
        set_timer(0, jerks[0].wait);
    }

    // The timer's number is the index of the jerk that is due. Timer 0 sounds the scrape, moves 4
    // pixels left and sets timer 1 with the wait of the second jerk. Timer 2 moves the last 6 and
    // sets none, as next is then 3.
    void on_timer(int jerk) override {
        if (jerk == 0) play_effect("snd_slidechair"_sound);
        const auto next = static_cast<std::size_t>(jerk) + 1;
        x -= jerks[next - 1].pixels;
        if (next < jerks.size()) set_timer(jerk + 1, jerks[next].wait);
    }

private:
    struct Jerk {
        int wait;
        double pixels;
    };
    // Altogether 14 pixels to the left in 28 frames.
    static constexpr std::array<Jerk, 3> jerks{{{10, 4}, {4, 4}, {14, 6}}};

    bool pushed_ = false;
};

bool no_choice_open() { return global.dialog == dialog_state::closed; }

// Makes a test for one stage of the nurse's walk. The stage is captured by value, since the test
// is kept in the hotspot's record and used long after this call.
Predicate nurse_is(int where) {
    return [where] { return global.oldnursewalk == where; };
}

// Two stages share one set of lines at the desk: she has been called, or is already in Vael's
// room.
bool nurse_is_next_door() {
    return global.oldnursewalk == old_nurse_walk::called ||
           global.oldnursewalk == old_nurse_walk::in_vaels_room;
}

// clang-format off
const Hotspot obj_wheelchair{"obj_wheelchair", {
    .id = 1, .label = 4, .insane_label = 6, .labelled = Labelled::while_free,
    .stand = {528, 352}, .facing = Facing::right,
    .sane   = {{26, Pose::unsure}, {27, Pose::angry}},
    .insane = {{34, Pose::hello}, {35, Pose::gugga}, {36, Pose::unsure}},
    .item_pose = Pose::gugga, .insane_sprite = "spr_deadnurse"_sprite,
}, {.sprite = "spr_wheelchair"_sprite}};

// The middle window, which has been whitewashed.
const Hotspot obj_leftwindow1{"obj_leftwindow1", {
    .id = 4, .label = 2, .labelled = Labelled::while_free, .stand = {368, 288}, .eye_drop = 64,
    .lines = {{.row = 32, .pose = Pose::angry, .pose_delay = 0}, {.row = 33, .pose = Pose::wonder, .pose_delay = 0}},
}};

const Hotspot obj_leftwindow2{"obj_leftwindow2", {
    .id = 40, .label = 2, .labelled = Labelled::while_free,
    .stand = {208, 288}, .on_spot = OnSpot::walk_anyway, .eye_drop = 64, .exit = {rooms::window2},
}};

const Hotspot obj_leftwindow3{"obj_leftwindow3", {
    .id = 44, .label = 2, .labelled = Labelled::while_free,
    .stand = {496, 300}, .on_spot = OnSpot::walk_anyway, .eye_drop = 64, .exit = {rooms::window3},
}};

// The desk.
const Hotspot obj_smalltable{"obj_smalltable", {
    .id = 6, .label = 1, .labelled = Labelled::while_free,
    .stand = {388, 352}, .facing = Facing::left, .eye = Point{332, 290},
    .world = InWorld::sane, .gate = no_choice_open, .ready = [] { return !old_nurse_talking(); },
    .cycles = {
        {nurse_is(old_nurse_walk::at_desk), {{230, Pose::gugga}, {231, Pose::unsure}, {232, Pose::wonder}}},
        {nurse_is_next_door, {{187, Pose::angry}, {188, Pose::roid}, {189, Pose::shun}}},
        {nurse_is(old_nurse_walk::sent_away),
         {{.pose = Pose::gugga, .then = [](HotspotInstance&) { nurse_desk.create(); }}}},
    },
    .opens = &nurse_desk,
}};

// The sideboard.
const Hotspot obj_pilldrawyer{"obj_pilldrawyer", {
    .id = 7, .label = 3, .labelled = Labelled::while_free, .stand = {496, 304}, .facing = Facing::left,
    .lines = {{237, Pose::pickup, open_sideboard}, {238, Pose::roid}, {239, Pose::wonder}},
}};

// Just the place to click. What is seen is obj_tinynedle, and the controller switches both
// together.
const Hotspot obj_needle{"obj_needle", {
    .id = 2, .label = 5, .stand = {588, 368}, .eye = Point{662, 326},
    .lines = {{.row = 37, .then = pick_up({.flag = &global.needlepicked, .delay = 1})}},
}};

const Hotspot obj_mouse{"obj_mouse", {
    .id = 30, .label = 95, .stand = {400, 360}, .facing = Facing::left,
    .lines = {{23, Pose::shun}, {24, Pose::sad}},
}};

// The shadow at the desk. It counts on its fingers, slowly, and has too many.
const SlowApparition obj_deskumbra{"obj_deskumbra", {
    .id = 134, .label = 117, .labelled = Labelled::unless_closeup,
    .stand = {444, 360}, .facing = Facing::left, .eye = Point{252, 224}, .gate = no_choice_open,
    .lines = {{6, Pose::angry}, {7, Pose::wonder}, {104, Pose::roid}},
}};
// clang-format on

const Object<Chair> obj_pillchair{"obj_pillchair"};
const Object<> obj_leftgardin{"obj_leftgardin"};  // The curtains. Their second frame is soaked in blood.
const Object<> obj_rightgardin{"obj_rightgardin"};
const Object<> obj_pillgardin{"obj_pillgardin"};  // The short one over the sideboard.
const Object<> obj_aidkitmini{"obj_aidkitmini"};  // The tin of plasters on the desk.
const Object<> obj_tinynedle{"obj_tinynedle"};    // The needle's picture.

// Sets the room afresh from the story and the world each time, so nothing here has to be undone
// when the world turns.
class NurseStation : public RoomController {
    void furnish(bool insane) override {
        obj_leftwindow1.set_active(!insane);
        obj_pillgardin.set_active(!insane);
        obj_mouse.set_active(insane);
        obj_deskumbra.set_active(insane);
        obj_leftgardin.set(&Instance::frame, insane ? 1 : 0);
        obj_rightgardin.set(&Instance::frame, insane ? 1 : 0);

        // Both conditions are needed: she finds the needle in the insane world, and once it is
        // taken it must not come back with the next turn.
        const bool needle = insane && global.needlepicked == pickup_flag::untouched;
        obj_needle.set_active(needle);
        obj_tinynedle.set_active(needle);
        keep_critters(insane, {.cockroach = true, .flies = true});
    }

    void play_scenes() override {
        // The tin goes as soon as the plaster has been picked up, and stays away after it is given
        // up, since any value above untouched will do.
        if (global.pickaid > pickup_flag::untouched) obj_aidkitmini.remove_all();
        if (global.haspills == 1) obj_pillbottle.activate();
        // Written anew every time from these three, so a value set elsewhere does not last in this
        // room. Whatever else should hold the scene lock here has to be added to this line.
        global.hideall = lock_box_up() || old_nurse_talking() || nurse_desk.exists();
        // Comes after the lock has been worked out, so a box that is brought out now counts in the
        // line above from the next frame.
        keep_lock_box();
    }
};

const Object<NurseStation> obj_puzzleroomsave{"obj_puzzleroomsave"};
const GameRoom Puzzlebox{"Puzzlebox", obj_puzzleroomsave};

}  // namespace
}  // namespace vael
