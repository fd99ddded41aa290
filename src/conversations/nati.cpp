/*
 * Carries the talks with Nati from an opening line to their endings. A visit begins when one of
 * the nati_opening lines is said; the table then leads from reply to choice by line number until
 * an action ends the talk. An ordinary ending frees the screen, while the wrist and the crayon
 * only close the dialogue because a scene follows. Progress is kept in global.nati and
 * global.pickaid, each written just before scrSave().
 */
#include "conversations/nati.h"

#include "core/save.h"
#include "core/story.h"
#include "dialogue/conversation.h"

namespace vael {

const Speaker obj_nati_speak{"obj_nati_speak",
                             {.texts = TextTable{"scrDia_Nati"},
                              .at = {240, 130},
                              .bubble = BubbleSet::card,
                              .tails = {tail_at(412)},
                              .countdown = 75,
                              .starts_talking = nati::start_talking}};

const Speaker obj_nati_vael{
    "obj_nati_vael",
    {.texts = TextTable{"scrDia_Nati_Vael"}, .at = {450, 78}, .countdown = 75, .skip = {.to = 15}}};

namespace {

// Lines are numbered per speaker, and choices have a series of their own: girl(8) asks choice 6,
// whose answers are vael(12) and vael(13). When adding a line, check all three series.
const Speaker& girl = obj_nati_speak;
const Speaker& vael = obj_nati_vael;

void they_have_met() {
    global.nati = nati_stage::talked;
    scrSave();
}

// Stores and saves nothing, so it also serves talks that are broken off and the plain greeting.
void part() {
    request_pose(Pose::stand);
    free_the_screen();
    nati::smile();
}

// The two scenes that follow keep the screen.

void she_shows_her_wrist() {
    request_pose(Pose::stand);
    global.dialog = dialog_state::closed;
    nati::show_wrist();
}

// Order matters: the dialogue is closed before the crayon changes hands, and pickaid is set before
// scrSave() so that the save holds it. The smile comes last, once the handing over has been
// started.
void she_gives_the_crayon() {
    request_pose(Pose::stand);
    global.dialog = dialog_state::closed;
    nati::hand_over_crayon();
    global.pickaid = pickup_flag::given_up;
    scrSave();
    nati::smile();
}

// Takes a cue of either speaker, as Vael or Nati may have the last word. It also closes the choice
// window, which the greeting does not need: that line opens none and uses part() directly.
Line goodbye(const Cue& line) { return Line{line}.closes_window().on_continue(part); }

// clang-format off
const Conversation talks{{
    .group = Group::nati,
    .a = {"obj_natiA", "scrA_Nati"},
    .b = {"obj_natiB", "scrB_Nati"},
}, {
    // The first meeting: what she is drawing.
    Line{vael(nati_opening::introduction)}.answered_by(girl(1)),
    Line{girl(1)}.opens_window().asks(1),
    choice_a(1, vael(2), Pose::talknormal),  Line{vael(2)}.answered_by(girl(2)),
    choice_b(1, vael(3), Pose::angry),       goodbye(vael(3)),

    Line{girl(2)}.asks(2),
    choice_a(2, vael(4), Pose::wonder),      Line{vael(4)}.answered_by(girl(3)),
    choice_b(2, vael(5), Pose::angry),       goodbye(vael(5)),

    Line{girl(3)}.asks(3),
    choice_a(3, vael(6), Pose::unsure),      Line{vael(6)}.answered_by(girl(4)),
    choice_b(3, vael(7), Pose::sad),         Line{vael(7)}.answered_by(girl(8)),

    Line{girl(4, {340, 130})}.asks(4),
    choice_a(4, vael(8), Pose::gugga),       Line{vael(8)}.answered_by(girl(8)),
    choice_b(4, vael(9), Pose::unsure),      goodbye(vael(9)),

    // She has seen the cat.
    Line{girl(8)}.asks(6),
    choice_a(6, vael(12), Pose::gugga),      Line{vael(12)}.answered_by(girl(9)),
    choice_b(6, vael(13), Pose::unsure),     goodbye(vael(13)),

    Line{girl(9)}.asks(7),
    choice_a(7, vael(14), Pose::sad),        Line{vael(14)}.answered_by(girl(10)),
    choice_b(7, vael(15), Pose::smile),      Line{vael(15)}.answered_by(girl(11)),

    Line{girl(10)}.asks(8),
    choice_a(8, vael(16), Pose::angry),      Line{vael(16)}.answered_by(girl(12)),
    choice_b(8, vael(17), Pose::angry),      Line{vael(17)}.answered_by(girl(12)),

    Line{girl(11, {370, 130})}.opens_window().asks(9),
    choice_a(9, vael(18), Pose::talknormal), Line{vael(18)}.answered_by(girl(13)),
    choice_b(9, vael(19), Pose::hello),      goodbye(vael(19)),

    Line{girl(12)}.asks(10),
    choice_a(10, vael(20), Pose::shun),      Line{vael(20)}.answered_by(girl(14)),
    choice_b(10, vael(21), Pose::angry),     Line{vael(21)}.answered_by(girl(15)),

    // Only if Nati has the last word does the meeting count.
    goodbye(girl(13, {300, 130})).then(they_have_met),
    goodbye(girl(14, {270, 130})).then(they_have_met),
    goodbye(girl(15)).then(they_have_met),

    // The green crayon, and why she is not using it.
    Line{girl(nati_opening::crayons, {280, 130})}.opens_window().asks(11),
    choice_a(11, vael(22), Pose::smile),     Line{vael(22)}.answered_by(girl(17)),
    choice_b(11, vael(23), Pose::hello),     goodbye(vael(23)),

    Line{girl(17, {140, 130})}.asks(12),
    choice_a(12, vael(24), Pose::unsure),    Line{vael(24)}.answered_by(girl(18)),
    choice_b(12, vael(25), Pose::unsure),    goodbye(vael(25)),

    Line{girl(18, {140, 130})}.asks(13),
    choice_a(13, vael(26), Pose::unsure),    Line{vael(26)}.answered_by(girl(19)),
    choice_b(13, vael(27), Pose::hello),     goodbye(vael(27)),

    Line{girl(19, {140, 130})}.asks(14),
    choice_a(14, vael(28), Pose::sad),       Line{vael(28)}.answered_by(girl(20)),
    choice_b(14, vael(29), Pose::angry),     Line{vael(29)}.answered_by(girl(20, {110, 130})),

    Line{girl(20, {140, 130})}.closes_window().on_continue(she_shows_her_wrist),

    // She asks at every visit, until the plaster comes.
    Line{girl(nati_opening::plea)}.opens_window().asks(16),
    choice_a(16, vael(32), Pose::smile),     goodbye(vael(32)),
    choice_b(16, vael(33), Pose::sad),       goodbye(vael(33)),

    Line{girl(nati_opening::thanks, {150, 130})}.on_continue(she_gives_the_crayon),
    Line{girl(nati_opening::greeting, {290, 130})}.on_continue(part),
}};
// clang-format on

}  // namespace
}  // namespace vael
