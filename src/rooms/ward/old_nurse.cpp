/*
 * Plays the old nurse as a chain of poses that turn into one another, each a child of
 * oldnurse_parent, so that shared code can find her whatever she is doing. At the desk a press
 * makes her look up and talk, and the talk ends with her writing again or getting up and walking
 * off. In Vael's room bring_old_nurse() stands her by the curtains, from where she walks back to
 * the desk or leaves by the door. global.oldnursewalk holds where she belongs and global.hashook
 * decides whether she finds the hook in its place; both outlive any single pose.
 */
#include "rooms/ward/old_nurse.h"

#include "core/effect.h"
#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/engine.h"
#include "hud/hotspot.h"
#include "player/walking.h"
#include "rooms/ward/vaelroom.h"

namespace vael {
namespace {

using namespace beat;

class OldNurse : public Figure {
public:
    bool awayvael = false;  // She has said her last word in Vael's room.
};
using NursePose = Family<OldNurse>;

constexpr int nurse_label = 7;
constexpr double pace = 4;
constexpr double stride = 0.9;  // images a frame
constexpr double far_size = 0.85;
constexpr double size_at_door = 0.92;
constexpr double size_step = 0.01;
// She is gone before she reaches the right edge of the stage, whatever her size.
constexpr double right_way_out = 680;
constexpr double way_out_fade = 0.08;
constexpr double left_way_out = 64;
constexpr Point by_the_curtains{288, 288};
constexpr int before_vael = -5;
constexpr int behind_vael = 1;

// Abstract, so she is never made from it directly. Queries and changes made through it, such as
// exists() or change_all_into(), are meant for whichever pose she is in.
const Object<OldNurse> oldnurse_parent{"oldnurse_parent", {.abstract = true}};

// Declared ahead because inspect_the_curtains() names both poses, while their own tables need
// functions that come after it.
extern const NursePose obj_oldnurse_walkaway, obj_oldnurse_walking3;

Traits wearing(Sprite sprite, int depth) {
    return {.parent = &oldnurse_parent, .sprite = sprite, .depth = depth};
}

// The insane world has no place for her.
void mind_the_world(Figure& nurse) {
    // While the world is turning and is neither sane nor insane, her visibility stays as it was.
    if (is_sane() || is_insane()) nurse.visible = is_sane();
}

// Her footsteps, and her fading into the dark once she is `out` of the room.
void trudge(Figure& nurse, bool out, double fade) {
    sort_with_heroine(nurse);
    if (out) fade_away(nurse, fade);
    footsteps("snd_nursestep"_sound, nurse.active());
}

// At her desk

bool at_her_desk() { return global.oldnursewalk == old_nurse_walk::at_desk; }

// The writing pose lasts only while global.oldnursewalk says at_desk. Once the story sends her
// elsewhere, the figure at the desk takes itself away.
void keep_writing(Figure& nurse) {
    mind_the_world(nurse);
    if (!at_her_desk()) nurse.remove();
}

// If Vael has left the hook lying, the nurse gets there first and hangs it up again.
void set_off(Figure&) {
    scrSave();
    if (global.hashook == hook::on_floor || global.hashook == hook::falling)
        global.hashook = hook::on_curtain;
}

// She shrinks by 0.01 a frame until she is down to 0.85, the size at which the poses in Vael's
// room start, and begins to fade once she is past x 680.
void leave_the_station(Figure& nurse) {
    if (nurse.scale_x > far_size) nurse.set_scale(nurse.scale_x - size_step);
    trudge(nurse, nurse.x > right_way_out, way_out_fade);
}

// In Vael's room

void inspect_the_curtains(Figure& nurse) {
    mind_the_world(nurse);
    // With the hook back on the curtain there is nothing to complain of: she is put down as at her
    // desk and calm before she turns to go, and bring_old_nurse() then clears her press area. This
    // test comes first, so it wins over awayvael.
    if (global.hashook == hook::on_curtain && global.oldnursewalk == old_nurse_walk::in_vaels_room) {
        global.oldnursewalk = old_nurse_walk::at_desk;
        global.oldnurseangry = nurse_mood::calm;
        nurse.change_into(obj_oldnurse_walkaway);
    } else if (oldnurse_parent.get(&OldNurse::awayvael)) {
        nurse.change_into(obj_oldnurse_walking3);
    }
}

// No path here: she is moved by hand, 4 to the left each frame. From the curtains at x 288 she
// stands at 64 after 56 frames, which is not yet below the limit, so the fade starts on the 57th.
void return_to_the_station(Figure& nurse) {
    nurse.x -= pace;
    trudge(nurse, nurse.x < left_way_out, 0.1);
}

void leave_by_the_door(Figure& nurse) {
    constexpr double comes_forward_from = 424;
    mind_the_world(nurse);
    // Past x 424 she grows as she comes nearer, from 0.85 to 0.92 in steps of 0.01, which takes
    // about seven frames.
    if (nurse.x > comes_forward_from && nurse.scale_x < size_at_door)
        nurse.set_scale(nurse.scale_x + size_step);
    trudge(nurse, nurse.x > right_way_out, way_out_fade);
    // She stays active until her fade is over, so the door sound and the timer for its closing
    // wait for that. The test has to follow trudge(), which does the fading.
    if (nurse.active()) return;
    play_effect("snd_ch1_opendoor"_sound);
    old_nurse_gone();
}

// clang-format off
const NursePose obj_oldnurse_writing{"obj_oldnurse_writing", {
    .beats = {rest({30, 60}), forward(2), show(0), rest(60), again()},
    .on_reaching = {{2, sound("snd_ch1_writing"_sound)}},
    .each_frame = keep_writing,
}, wearing("spr_oldnurse_writing"_sprite, before_vael)};

const NursePose obj_oldnurse_sitttalk{"obj_oldnurse_sitttalk", {
    .beats = {lips(obj_oldnurse_speak, 7)},
}, wearing("spr_oldnurse_sitttalk"_sprite, before_vael)};

const NursePose obj_oldnurse_lookup{"obj_oldnurse_lookup", {
    .beats = {forward(2), become(obj_oldnurse_sitttalk)},
}, wearing("spr_oldnurse_lookup"_sprite, before_vael)};

const NursePose obj_oldnurse_backwrite{"obj_oldnurse_backwrite", {
    .beats = {forward(2), become(obj_oldnurse_writing)},
}, wearing("spr_oldnurse_backwrite"_sprite, before_vael)};

// The path is given as a function, so it is looked up when that is called and not while this
// constant is being built. set_off() stands before the walk, so the hook is settled before she has
// taken a step.
const NursePose obj_oldnurse_walking{"obj_oldnurse_walking", {
    .at = Point{180, 384},
    .beats = {cycle(stride), act(set_off), walk([] { return "oldnursepath"_path; }, pace)},
    .each_frame = leave_the_station,
}, wearing("spr_oldnurse_walking"_sprite, before_vael)};

const NursePose obj_oldnurse_standup{"obj_oldnurse_standup", {
    .beats = {forward(2), become(obj_oldnurse_walking)},
}, wearing("spr_oldnurse_standup"_sprite, before_vael)};

// The only pose that runs inspect_the_curtains(). Whatever is decided while she talks takes effect
// once she is back in this one.
const NursePose obj_oldnurse_standblink{"obj_oldnurse_standblink", {
    .at = by_the_curtains, .scale = far_size, .mirrored = true,
    .beats = {forward(2), rest(90), show(0), again()},
    .each_frame = inspect_the_curtains,
}, wearing("spr_oldnurse_standblink"_sprite, behind_vael)};

const NursePose obj_oldnurse_talkvael{"obj_oldnurse_talkvael", {
    .scale = far_size, .mirrored = true,
    .beats = {forward(4), become(obj_oldnurse_standblink)},
}, wearing("spr_oldnurse_talkvael"_sprite, behind_vael)};

// She has found nothing missing.
const NursePose obj_oldnurse_walkaway{"obj_oldnurse_walkaway", {
    .scale = far_size, .mirrored = true,
    .beats = {cycle(stride)},
    .each_frame = return_to_the_station,
}, wearing("spr_oldnurse_walking"_sprite, behind_vael)};

// She is off to the attic.
const NursePose obj_oldnurse_walking3{"obj_oldnurse_walking3", {
    .scale = far_size,
    .beats = {cycle(stride), act([](Figure&) { old_nurse_leaves_door(); }),
              walk([] { return "oldnursepath2_2"_path; }, pace)},
    .each_frame = leave_by_the_door,
}, wearing("spr_oldnurse_walking"_sprite, behind_vael)};

// Pressable throughout her time at the desk in the sane world, but labelled only while she is
// writing. The gate keeps a second press from opening another talk over a running one.
const Hotspot obj_oldnurseclick{"obj_oldnurseclick", {
    .id = 15, .label = nurse_label, .label_when = [] { return obj_oldnurse_writing.exists(); },
    .stand = {388, 352}, .facing = Facing::left, .eye = Point{184, 192},
    .guard = [] { return is_sane() && at_her_desk(); },
    .gate = [] { return global.dialog == dialog_state::closed; },
    .lines = {{.pose = Pose::smile, .then = [](HotspotInstance&) {
        old_nurse::open_talk_at_desk();
        // She looks up first, and that pose leads by itself into the talking one.
        oldnurse_parent.change_all_into(obj_oldnurse_lookup);
    }}},
    .refusals = Refusals::person,
}};

// Takes the presses on her while she stands in Vael's room.
const Hotspot obj_oldnurse_standclick{"obj_oldnurse_standclick", {
    .id = 16, .label = nurse_label, .label_when = [] { return obj_oldnurse_standblink.exists(); },
    .stand = {175, 290}, .on_spot = OnSpot::walk_anyway, .facing = Facing::right, .eye = Point{276, 92},
    .guard = [] { return is_sane() && obj_oldnurse_standblink.exists(); },
    .gate = [] { return global.dialog == dialog_state::closed; },
    .ready = [] { return !old_nurse_talking(); },
    .lines = {{.then = [](HotspotInstance&) { old_nurse::ask_about_hook(); }}},
    .item_pose = Pose::none,
}};
// clang-format on

}  // namespace

// Safe to call every frame: the step from called to in_vaels_room is taken and saved once, and the
// rest only creates what is not there yet.
void bring_old_nurse() {
    if (global.oldnursewalk == old_nurse_walk::called) {
        global.oldnursewalk = old_nurse_walk::in_vaels_room;
        scrSave();
    }
    if (global.oldnursewalk != old_nurse_walk::in_vaels_room) return obj_oldnurse_standclick.remove_all();
    // Asks the parent and not the standing pose, so no second nurse appears while the first is
    // talking or walking out.
    if (oldnurse_parent.exists()) return;
    // The press area is her outline at the moment she is made. It does not follow her, which is
    // enough because its guard asks for the standing pose.
    const Rect figure = obj_oldnurse_standblink.create().box();
    obj_oldnurse_standclick.create().area = figure;
}

bool old_nurse_is_getting_up() { return obj_oldnurse_standup.exists(); }

// This and the next two start from one given pose: the first two from the seated talk,
// talk_standing() from standing by the curtains.
void old_nurse::go_back_to_writing() { obj_oldnurse_sitttalk.change_all_into(obj_oldnurse_backwrite); }
void old_nurse::get_up() { obj_oldnurse_sitttalk.change_all_into(obj_oldnurse_standup); }
void old_nurse::talk_standing() { obj_oldnurse_standblink.change_all_into(obj_oldnurse_talkvael); }
// Only raises the flag; inspect_the_curtains() reads it and starts her walk to the door.
void old_nurse::leave_for_good() { oldnurse_parent.set(&OldNurse::awayvael, true); }

}  // namespace vael
