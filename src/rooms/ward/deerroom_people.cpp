// Phil, the doctor on his one visit, and the two walks on which Vael is taken to them.

#include "core/effect.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "player/forms.h"
#include "rooms/ward/deerroom.h"

namespace vael {
namespace {

using namespace beat;

// One more than the depth of obj_philmelt, which thus runs down in front of him.
constexpr int phils_depth = 6;

// In the insane world he stands stock still under his shadow.
void fret(Figure& phil) {
    const SpokenLine* line = obj_boydialogdeer.first();
    // His mouth moves only while the letters are still appearing. With no line, or one fully
    // written out, he goes back to his idle picture at 0.2.
    const bool talking = line && line->typing();
    phil.sprite = talking ? "spr_madboytalk"_sprite : "spr_madboy"_sprite;
    phil.frame_speed = talking ? 0.5 : 0.2;
    // Has to come last, as it overrides the speed chosen above. The first image is set in every
    // step, so he freezes there whatever he was doing.
    if (is_insane()) phil.frame = phil.frame_speed = 0;
}

Traits as_phil(Sprite sprite) { return {.parent = &phil_in_room, .sprite = sprite, .depth = phils_depth}; }

// True only of his plain form. While he looks, points or lowers his hand he is another object, and
// the click spot offers neither label nor answer.
bool phil_is_idle() { return obj_madboy.exists(); }
// Gorrow's scene ends by setting introswitch back to 0, which makes Phil open to talk again.
bool phil_will_talk() { return is_sane() && global.introswitch == 0; }
// A narrower case of phil_will_talk. Both can hold at once, so this one is listed first among the
// cycles below.
bool phil_has_said_all() { return phil_will_talk() && global.madboy == phil_stage::event_started; }

// The line number is copied, but the speaker is kept by reference and used only when the answer is
// given. It must be a lasting object, as the dialogue speakers are, and not a temporary.
Answer greeting(const Speaker& speaker, int line) {
    return {.pose = Pose::bow, .then = [&speaker, line](HotspotInstance&) {
                global.hideall = 1;
                speaker(line).say();
            }};
}

// clang-format off
const Hotspot obj_madboyclick{"obj_madboyclick", {
    .id = 4, .label = 28, .label_when = phil_is_idle,
    .stand = {384, 304}, .facing = Facing::left, .eye = Point{356, 183}, .guard = phil_is_idle,
    .insane = {{229, Pose::angry}, {224, Pose::unsure}, {225, Pose::smile}},
    .cycles = {
        {phil_has_said_all,
         {greeting(obj_boydialogdeer, 11), greeting(obj_boydialogdeer, 10), greeting(obj_boydialogdeer, 12)}},
        {phil_will_talk, {greeting(obj_vaeldialogdeer, 1)}},
    },
    .refusals = Refusals::person, .item_pose = Pose::unsure,
}};
// clang-format on

Traits as_doctor(Sprite sprite) { return {.parent = &visiting_doctor, .sprite = sprite, .depth = 2}; }

// Runs as the first beat of his walk, so the visit counts as over, and is saved, before he has
// left the room.
void end_visit(Figure& /*doctor*/) {
    global.corrnurse = corridor_nurse::doctor_left;
    scrSave();
}

// He grows smaller on his way to the door, and is gone before he has quite reached it.
void recede(Figure& doctor) {
    constexpr double smallest = 0.6;
    // From a scale of 0.79 down to 0.6 at 0.005 a step takes about 38 steps; after that he keeps
    // his size for the rest of the path.
    if (doctor.scale_y > smallest) doctor.set_scale(doctor.scale_y - 0.005);
    // Fading begins halfway along the path and takes 0.05 a step, so from full alpha he is gone in
    // about 20 steps. The footsteps stop then, or at the end of the path, whichever comes first.
    if (doctor.path_position > 0.5) fade_away(doctor, 0.05);
    footsteps("snd_ch1_manstep"_sound, doctor.active() && doctor.path_position < 1);
}

// She is walked along a path to someone, who then says `line`.
FormScript summoned(const std::function<Path(Point from)>& path, Facing way, const Speaker& speaker,
                    int line) {
    constexpr double pace = 4.5;
    // The handlers outlive this call. The copying capture takes the path function and the numbers
    // along, while the speaker stays a reference and must be a lasting object.
    return {.created =
                [=](Heroine& vael) {
                    vael.halt();
                    vael.frame_speed = 0.7;
                    vael.follow(path(vael.position()), pace);
                    face(way);
                    global.stoppedmoving = 1;
                    end_marker();
                },
            .begin_step = [](Heroine& vael) { vael.turn_and_scale(15); },
            .step =
                [=, &speaker](Heroine& vael) {
                    // The path position runs from 0 to 1, so 1 means she has arrived. Until then
                    // each step does no more than keep her footsteps going.
                    const bool arrived = vael.path_position >= 1;
                    footsteps("snd_vael_walk_hard"_sound, !arrived);
                    if (!arrived) return;
                    // She becomes the ordinary player before the line is said, so the step handler
                    // of this form does not run again and the line is said once.
                    vael.change_into(obj_player);
                    global.movable = 0;
                    face(way);
                    speaker(line).say();
                }};
}

}  // namespace

const Object<Figure> phil_in_room{"phil_in_room", {.abstract = true}};
const Person obj_madboy{"obj_madboy", {.each_frame = fret}, as_phil("spr_madboy"_sprite)};
const Person obj_madboylook{
    "obj_madboylook", {.beats = {lips(obj_boydialogdeer, 1)}}, as_phil("spr_madboylook"_sprite)};
const Person obj_madboypoint{"obj_madboypoint", {.beats = {forward(3)}}, as_phil("spr_madboypoint"_sprite)};
// Plays the pointing backwards from image 4 and ends as obj_madboy, which is what makes him
// clickable again.
const Person obj_madboypointrev{"obj_madboypointrev",
                                {.beats = {show(4), backward(3), become(obj_madboy)}},
                                as_phil("spr_madboypoint"_sprite)};

const Object<Figure> visiting_doctor{"visiting_doctor", {.abstract = true}};
const Person obj_doc_armstand{
    "obj_doc_armstand", {.beats = {rest(28), forward(2)}}, as_doctor("spr_doc_armstand"_sprite)};
const Person obj_doc_armtalk{"obj_doc_armtalk", {.beats = {forward(2)}}, as_doctor("spr_doc_armtalk"_sprite)};
// The beats run in order: the visit is ended and saved, the legs start, he walks the path, and
// then the cycle stops on image 5. Meanwhile recede shrinks and fades him in every step.
const Person obj_doc_walk{
    "obj_doc_walk",
    {.scale = 0.79,
     .beats = {act(end_visit), cycle(0.8), walk([] { return "docphilpath"_path; }, 4), cycle(0), show(5)},
     .each_frame = recede},
    as_doctor("spr_doc_walk"_sprite)};

// From the door back to Phil.
const HeroineForm obj_vaelphil_walk{
    "obj_vaelphil_walk",
    summoned([](Point here) { return "vaelphil_path"_path.from(here); }, Facing::left, obj_boydialogdeer, 5),
    {.sprite = "spr_vael_walk"_sprite}};

// From her own room to the doctor.
const HeroineForm obj_vaelphilwalk{
    "obj_vaelphilwalk",
    summoned([](Point) { return "vaelphilwalkpath"_path; }, Facing::right, obj_halvek_speak, 1),
    {.sprite = "spr_vael_walk"_sprite}};

}  // namespace vael
