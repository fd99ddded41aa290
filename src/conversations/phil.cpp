#include "conversations/phil.h"

#include "core/save.h"
#include "core/story.h"
#include "dialogue/conversation.h"

namespace vael {
namespace {

constexpr Skip phils_skip{.below = 75};

void doctor_talks() { visiting_doctor.change_all_into(obj_doc_armtalk); }

}  // namespace

const Speaker obj_boydialogdeer{"obj_boydialogdeer",
                                {.texts = TextTable{"scrDia_Philroom_Phil"},
                                 .at = {250, 60},
                                 .bubble = BubbleSet::pyjamas,
                                 .tails = {tail_over(phil_in_room, 32), tail_over(phil_at_the_door, 30)},
                                 .skip = phils_skip}};

const Speaker obj_vaeldialogdeer{"obj_vaeldialogdeer",
                                 {.texts = TextTable{"scrDia_Philroom_Vael"},
                                  .at = {270, 108},
                                  .countdown = 85,
                                  .skip = {.below = phils_skip.below, .shows_whole_text = false}}};

const Speaker obj_halvek_speak{"obj_halvek_speak",
                               {.texts = TextTable{"scrDia_PhilHalvek_Halvek"},
                                .bubble = BubbleSet::card,
                                .tails = {tail_over(visiting_doctor, -40)},
                                .starts_talking = doctor_talks}};

const Speaker obj_halvek_vael{
    "obj_halvek_vael", {.texts = TextTable{"scrDia_PhilHalvek_Vael"}, .skip = {.shows_whole_text = false}}};

namespace {

const Speaker& phil = obj_boydialogdeer;
const Speaker& vael = obj_vaeldialogdeer;
const Speaker& doctor = obj_halvek_speak;
const Speaker& excuse = obj_halvek_vael;

void he_looks_at_her() { obj_madboy.change_all_into(obj_madboylook); }
void he_looks_away() { obj_madboylook.change_all_into(obj_madboy); }
void she_comes_back() { heroine.change_all_into(obj_vaelphil_walk); }

// The room frees the screen by itself once nobody speaks.
void shut_window() { global.dialog = dialog_state::closed; }

void part() {
    shut_window();
    he_looks_away();
}

void he_points_at_the_wall() {
    shut_window();
    global.madboy = phil_stage::event_started;
    scrSave();
    phil_in_room.change_all_into(obj_madboypoint);
    summon_gorrow();
}

// At the office door. He is in whichever of his forms when she is done, and shuts it all the same.
void he_answers_at_the_door() {
    phil_at_the_door.change_all_into(obj_phil_talk);
    request_pose(Pose::stand);
}
void she_wonders() { request_pose(Pose::unsure); }
void he_shuts_the_door() { phil_at_the_door.change_all_into(obj_phil_closedoor); }

// His buttons go with him, or they would rise with the window when she next talks to Phil.
void doctor_leaves() {
    shut_window();
    button_parent.remove_all();
    visiting_doctor.change_all_into(obj_doc_walk);
}

// clang-format off
const Conversation hints{{
    .group = Group::phil,
    .a = {"obj_buttonA", "scrA_Philroom_Vael"},
    .b = {"obj_buttonB", "scrB_Philroom_Vael"},
    .choices_always_legible = true,
}, {
    Line{vael(1, {340, 108})}.answered_by(phil(1)).then(he_looks_at_her),
    Line{phil(1, {300, 60})}.opens_window().asks(1),
    choice_a(1, vael(2), Pose::smile),
    choice_b(1, vael(3), Pose::smile),

    // By way of the cat...
    Line{vael(2)}.answered_by(phil(2)).then(he_looks_away),
    Line{phil(2)}.asks(2),
    choice_a(2, vael(4), Pose::angry),
    choice_b(2, vael(5), Pose::hello).closes_window(),
    Line{vael(4)}.answered_by(phil(4)).then(he_looks_away),
    Line{phil(4)}.asks(4),
    choice_a(4, vael(8), Pose::talknormal),
    choice_b(4, vael(9), Pose::hello).closes_window(),
    Line{vael(8)}.answered_by(phil(6)).then(he_looks_away),

    // ...or of the chalk circle and the doors. Called back from the door, she comes in at his line 5.
    Line{vael(3, {300, 108})}.answered_by(phil(3)).then(he_looks_away),
    Line{phil(3, {224, 60})}.asks(3),
    choice_a(3, vael(6), Pose::sad),
    choice_b(3, vael(7), Pose::hello).closes_window(),
    Line{vael(6)}.answered_by(phil(5)).then(he_looks_away),
    Line{phil(13, {250, 72})}.on_start(he_looks_at_her).on_continue(she_comes_back),
    Line{phil(5)}.opens_window().asks(5),
    choice_a(5, vael(10), Pose::unsure),
    choice_b(5, vael(11), Pose::hello).closes_window(),
    Line{vael(10)}.answered_by(phil(7)).then(he_looks_away),
    Line{phil(7, {224, 60})}.asks(7),
    choice_a(7, vael(14), Pose::talknormal),
    choice_b(7, vael(15), Pose::hello).closes_window(),
    Line{vael(14)}.answered_by(phil(6)).then(he_looks_away),

    // The office, the code, and who has been listening.
    Line{phil(6, {224, 60})}.asks(6),
    choice_a(6, vael(12), Pose::talknormal),
    choice_b(6, vael(13), Pose::roid).closes_window(),
    Line{vael(12)}.answered_by(phil(8)).then(he_looks_away),
    Line{phil(8, {224, 60})}.asks(8),
    choice_a(8, vael(16), Pose::wonder).closes_window(),
    choice_b(8, vael(17), Pose::hello).closes_window(),
    Line{vael(16, {360, 108})}.continues_to(phil(9).counting_from(90)).on_continue(he_looks_at_her),
    Line{phil(9, {254, 72})}.on_continue(he_points_at_the_wall),

    // Her goodbyes.
    Line{vael(5)}.on_continue(part),
    Line{vael(7)}.on_continue(part),
    Line{vael(9)}.on_continue(part),
    Line{vael(11)}.on_continue(part),
    Line{vael(13)}.on_continue(part),
    Line{vael(15)}.on_continue(part),
    Line{vael(17)}.on_continue(part),

    // All that he will say afterwards.
    Line{phil(10, {250, 72})}.on_continue(part),
    Line{phil(11, {250, 72})}.on_continue(part),
    Line{phil(12, {190, 72})}.on_continue(part),

    // At the office door, where he has come to shut her in. There is nothing to choose.
    Line{vael(23, {410, 90})}.continues_to(phil(17, {150, 60})).on_continue(he_answers_at_the_door),
    Line{phil(17, {150, 60})}.continues_to(vael(24, {320, 90})).on_continue(she_wonders),
    Line{vael(24, {320, 90})}.on_continue(he_shuts_the_door),
}};

// Whatever she answers, he goes on to his next point.
const Conversation scolding{{
    .group = Group::phil,
    .a = {"obj_halvekA", "scrA_PhilHalvek_Vael"},
    .b = {"obj_halvekB", "scrB_PhilHalvek_Vael"},
    .choices_always_legible = true,
}, {
    Line{doctor(1, {200, 34})}.opens_window().asks(1),
    choice_a(1, excuse(1), Pose::sad),
    choice_b(1, excuse(2), Pose::angry),
    Line{excuse(1, {215, 86})}.answered_by(doctor(2)),
    Line{excuse(2, {130, 86})}.answered_by(doctor(2)),

    Line{doctor(2, {240, 32})}.asks(2),
    choice_a(2, excuse(3), Pose::sad),
    choice_b(2, excuse(4), Pose::roid),
    Line{excuse(3, {215, 86})}.answered_by(doctor(3)),
    Line{excuse(4, {315, 86})}.answered_by(doctor(3)),

    Line{doctor(3, {200, 32})}.asks(3),
    choice_a(3, excuse(5), Pose::unsure),
    choice_b(3, excuse(6), Pose::angry),
    Line{excuse(5, {312, 86})}.answered_by(doctor(4)),
    Line{excuse(6, {375, 86})}.answered_by(doctor(4)),

    Line{doctor(4, {120, 32})}.closes_window().on_continue(doctor_leaves),
}};
// clang-format on

}  // namespace
}  // namespace vael
