/*
 * Runs the talks with the old nurse, at her desk and by the curtains in Vael's room. At the desk
 * global.oldnurseangry picks the opening line, the table leads on by number, and the ending may
 * store a new mood that changes the next opening. Once she agrees to come, global.oldnursewalk
 * records how far she has got. Both openings set hideall, and the endings call free_the_screen().
 */
#include "conversations/old_nurse.h"

#include "core/save.h"
#include "core/story.h"
#include "dialogue/conversation.h"

namespace vael {
namespace {

// Shared by both speakers, so a change to the pace or to skipping applies to the nurse and Vael
// alike.
constexpr int countdown = 85;
constexpr Skip skip{.below = 75};

}  // namespace

const Speaker obj_oldnurse_speak{"obj_oldnurse_speak",
                                 {.texts = TextTable{"scrDia_OldNurse"},
                                  .at = {128, 130},
                                  .bubble = BubbleSet::linen,
                                  .tails = {tail_at(190)},
                                  .right_limit = 730,
                                  .countdown = countdown,
                                  .skip = skip}};

// No default place is given, so each of Vael's lines in the table brings its own; a new one should
// do the same.
const Speaker obj_oldnurse_vael{
    "obj_oldnurse_vael", {.texts = TextTable{"scrDia_OldNurse_Vael"}, .countdown = countdown, .skip = skip}};

namespace {

const Speaker& nurse = obj_oldnurse_speak;
const Speaker& vael = obj_oldnurse_vael;

void part() {
    free_the_screen();
    old_nurse::go_back_to_writing();
    request_pose(Pose::stand);
}

// The mood is copied into the action, which runs later. It is stored before scrSave() so that the
// save includes it.
Action part_in_mood(int mood) {
    return [mood] {
        part();
        global.oldnurseangry = mood;
        scrSave();
    };
}

// Does not go through part(), which would send her back to her writing just as she gets up.
void she_comes() {
    free_the_screen();
    global.oldnursewalk = old_nurse_walk::called;
    scrSave();
    old_nurse::get_up();
    request_pose(Pose::stand);
}

void she_goes_for_string() {
    old_nurse::leave_for_good();
    free_the_screen();
    global.oldnursewalk = old_nurse_walk::sent_away;
    scrSave();
    request_pose(Pose::smile);
}

Line by_the_curtains(int number) {
    return Line{nurse(number, {130, 30})}.with_tails({tail_at(270)}).on_start(old_nurse::talk_standing);
}

// clang-format off
const Conversation talk{{
    .group = Group::old_nurse,
    .a = {"obj_oldnurse_a", "scrA_OldNurse_Vael"},
    .b = {"obj_oldnurse_b", "scrB_OldNurse_Vael"},
}, {
    // Calm: sleep, pills and the cat. Whoever asks it all makes her cross.
    Line{nurse(4)}.opens_window().asks(1),
    choice_a(1, vael(1), Pose::unsure),
    choice_b(1, vael(2), Pose::unsure),
    Line{vael(1, {256, 80})}.answered_by(nurse(5)),
    Line{vael(2, {256, 84})}.answered_by(nurse(6)),
    Line{nurse(6)}.closes_window().on_continue(part),

    Line{nurse(5)}.asks(2),
    choice_a(2, vael(3), Pose::wonder),
    choice_b(2, vael(4), Pose::talknormal),
    Line{vael(3, {256, 80})}.answered_by(nurse(7)),
    Line{vael(4, {256, 84})}.answered_by(nurse(8)),
    Line{nurse(8)}.closes_window().on_continue(part),

    Line{nurse(7)}.asks(3),
    choice_a(3, vael(5), Pose::angry),
    choice_b(3, vael(6), Pose::talknormal),
    Line{vael(5, {126, 80})}.answered_by(nurse(9)),
    Line{vael(6, {320, 84})}.closes_window().on_continue(part),

    Line{nurse(9)}.asks(4),
    choice_a(4, vael(7), Pose::roid),
    choice_b(4, vael(8), Pose::angry),
    Line{vael(7, {90, 80})}.answered_by(nurse(10)),
    Line{vael(8, {256, 84})}.answered_by(nurse(10)),
    Line{nurse(10)}.closes_window().on_continue(part_in_mood(nurse_mood::cross)),

    // Cross.
    Line{vael(20, {240, 80})}.answered_by(nurse(8)),

    // Alarmed: she has heard the curtains fall, and every way round leads back to them.
    Line{nurse(1)}.opens_window().asks(8, 9),
    choice_a(8, vael(16), Pose::unsure),
    choice_b(9, vael(17), Pose::evil),
    Line{vael(16, {240, 80})}.answered_by(nurse(15)),
    Line{vael(17, {344, 84})}.answered_by(nurse(16)),
    Line{nurse(16)}.asks(8, 7),

    Line{nurse(15)}.asks(9, 8),
    choice_a(9, vael(18), Pose::wonder),
    choice_b(8, vael(19), Pose::shun),
    Line{vael(18, {240, 80})}.answered_by(nurse(17)),
    Line{vael(19, {240, 84})}.answered_by(nurse(3)),

    Line{nurse(17)}.asks(7),
    Line{nurse(3)}.asks(7),
    choice_a(7, vael(14), Pose::talknormal),
    choice_b(7, vael(15), Pose::smile),
    Line{vael(14, {270, 80})}.answered_by(nurse(11, {130, 130})),
    Line{vael(15, {240, 84})}.answered_by(nurse(11)),

    // Persuadable: will she come and look?
    Line{vael(9, {256, 80})}.answered_by(nurse(11)),
    Line{nurse(11)}.opens_window().asks(5),
    choice_a(5, vael(10), Pose::unsure),
    choice_b(5, vael(11), Pose::unsure).closes_window(),
    Line{vael(10, {100, 80})}.answered_by(nurse(12)),
    Line{vael(11, {318, 84})}.closes_window().on_continue(part_in_mood(nurse_mood::persuadable)),
    Line{nurse(12)}.closes_window().on_continue(she_comes),

    // In Vael's room, one hook short.
    by_the_curtains(13).opens_window().asks(6),
    choice_a(6, vael(12), Pose::angry),
    choice_b(6, vael(13), Pose::angry),
    Line{vael(12, {100, 70})}.answered_by(nurse(14)).on_reply_continued(part),
    Line{vael(13, {100, 70})}.answered_by(nurse(14)).on_reply_continued(part),
    by_the_curtains(14).closes_window().on_continue(she_goes_for_string),
}};
// clang-format on

}  // namespace

void old_nurse::open_talk_at_desk() {
    global.hideall = 1;
    if (global.oldnurseangry == nurse_mood::cross) return vael(20).say();
    if (global.oldnurseangry == nurse_mood::persuadable) return vael(9).say();
    nurse(global.oldnurseangry == nurse_mood::alarmed ? 1 : 4).say();
}

void old_nurse::ask_about_hook() {
    global.hideall = 1;
    nurse(13).counting_from(60).typed_at_once().say();
}

}  // namespace vael
