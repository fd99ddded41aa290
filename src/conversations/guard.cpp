#include "conversations/guard.h"

#include "core/save.h"
#include "core/story.h"
#include "dialogue/conversation.h"

namespace vael {

const Speaker obj_guard_speak{"obj_guard_speak",
                              {.texts = TextTable{"scrDia_Cguard"},
                               .at = {224, 40},
                               .bubble = BubbleSet::ticket,
                               .tails = {tail_over(guard_parent, 6)}}};

// Her row lies under his and high enough to leave his cap free, however long her line is.
const Speaker obj_guard_vael{
    "obj_guard_vael",
    {.texts = TextTable{"scrDia_Cguard_Vael"}, .at = {170, 92}, .countdown = 85, .skip = {.below = 75}}};

namespace {

// The seal under his threat in the yard, a little quicker than the usual one.
const ContinueKind obj_outquit{"obj_outquit", {.ready_after = 45}};

const Speaker& guard_line = obj_guard_speak;
const Speaker& vael = obj_guard_vael;

void part() {
    request_pose(Pose::stand);
    free_the_screen();
}

void back_to_his_paper() {
    part();
    guard::back_to_reading();
}

void they_have_met() {
    back_to_his_paper();
    global.guardtalk = guard_stage::met;
    scrSave();
}

void he_wants_coffee() {
    back_to_his_paper();
    global.guardtalk = guard_stage::wants_coffee;
    // Once the kitchen has played its part, the errand stays where it is.
    if (global.tkaffe < coffee_errand::unwatched) {
        global.tkaffe = coffee_errand::wanted;
        scrSave();
    }
}

void he_eats() {
    part();
    guard::eat_the_bun();
    global.hasdonut = bun::eaten;
    scrSave();
}

void he_keeps_the_grabber() {
    back_to_his_paper();
    if (global.guardtalk != guard_stage::wants_coffee) global.guardtalk = guard_stage::has_grabber;
    scrSave();
}

void warning_over() {
    part();
    guard::end_warning();
}

// The screen stays taken: the close-up comes next, and then he gets up.
void coffee_goes_over() {
    request_pose(Pose::stand);
    guard::spill_the_coffee();
}

void he_finds_his_voice() { request_pose(Pose::stand); }

void he_walks_out() {
    request_pose(Pose::evil);
    guard::walk_out();
    global.kaffe = pickup_flag::given_up;
    global.smallkeytalk = 1;
    free_the_screen();
    global.guardtalk = guard_stage::gone;
    scrSave();
}

// His lines turn him from his paper to her; where he already looks at her, nothing changes.
Line looking_up(const Cue& line) { return Line{line}.on_start(guard::look_up); }
Line turned(const Cue& line) { return Line{line}.on_start(guard::turn_to_her); }

// clang-format off
const Conversation talks{{
    .group = Group::guard,
    .a = {"obj_guardA", "scrA_Cguard_Vael"},
    .b = {"obj_guardB", "scrB_Cguard_Vael"},
}, {
    // She is caught looking at the keys.
    looking_up(guard_line(1)).opens_window().asks(1),
    choice_a(1, vael(1), Pose::unsure),       Line{vael(1)}.answered_by(guard_line(2, {64, 40})),
    choice_b(1, vael(2), Pose::unsure),       Line{vael(2)}.answered_by(guard_line(3)),

    looking_up(guard_line(2)).asks(2),
    choice_a(2, vael(3), Pose::roid),         Line{vael(3)}.answered_by(guard_line(4)),
    choice_b(2, vael(4), Pose::angry),        Line{vael(4)}.closes_window().on_continue(back_to_his_paper),
    looking_up(guard_line(4)).closes_window().on_continue(back_to_his_paper),

    // Her first request, and his rules.
    Line{vael(9, {224, 92})}.answered_by(guard_line(3)),
    turned(guard_line(3)).opens_window().asks(3),
    choice_a(3, vael(5), Pose::angry),        Line{vael(5)}.closes_window().on_continue(they_have_met),
    choice_b(3, vael(6), Pose::unsure),       Line{vael(6)}.answered_by(guard_line(5)),

    turned(guard_line(5)).asks(4),
    choice_a(4, vael(7), Pose::angry),        Line{vael(7)}.closes_window().on_continue(they_have_met),
    choice_b(4, vael(8), Pose::angry),        Line{vael(8)}.closes_window().on_continue(they_have_met),

    // All he says at later visits, one a visit.
    turned(guard_line(6, {200, 80})).closes_window().on_continue(back_to_his_paper),
    turned(guard_line(7, {200, 80})).closes_window().on_continue(back_to_his_paper),
    turned(guard_line(8, {200, 80})).closes_window().on_continue(back_to_his_paper),

    // The bun. Only flattery and a sweet tooth get it eaten.
    choice_a(5, vael(10), Pose::unsure),      Line{vael(10)}.answered_by(guard_line(9)),
    choice_b(5, vael(11, {270, 92}), Pose::evil), Line{vael(11)}.answered_by(guard_line(9)),

    turned(guard_line(9)).asks(6),
    choice_a(6, vael(12), Pose::gugga),       Line{vael(12)}.answered_by(guard_line(10)),
    choice_b(6, vael(13), Pose::unsure),      Line{vael(13)}.answered_by(guard_line(11)),

    turned(guard_line(10)).asks(7),
    choice_a(7, vael(14, {270, 92}), Pose::angry), Line{vael(14)}.answered_by(guard_line(12)),
    choice_b(7, vael(15, {270, 92}), Pose::sad),   Line{vael(15)}.answered_by(guard_line(12, {270, 40})),

    turned(guard_line(11)).asks(8),
    choice_a(8, vael(16), Pose::gugga),       Line{vael(16)}.answered_by(guard_line(12)),
    choice_b(8, vael(17), Pose::gugga),       Line{vael(17)}.answered_by(guard_line(13)),

    turned(guard_line(12)).closes_window().on_continue(he_wants_coffee),
    turned(guard_line(13)).closes_window().on_continue(he_eats),

    // The grabber, caught at the keys.
    looking_up(guard_line(14)).opens_window().asks(9),
    choice_a(9, vael(18), Pose::roid),        Line{vael(18)}.answered_by(guard_line(15, {60, 40})),
    choice_b(9, vael(19), Pose::roid),        Line{vael(19)}.answered_by(guard_line(15, {60, 40})),

    looking_up(guard_line(15)).asks(10),
    choice_a(10, vael(20), Pose::angry),      Line{vael(20)}.answered_by(guard_line(16, {270, 40})),
    choice_b(10, vael(21), Pose::angry),      Line{vael(21)}.answered_by(guard_line(16)),
    looking_up(guard_line(16)).closes_window().on_continue(he_keeps_the_grabber),

    // The coffee.
    Line{vael(22, {330, 92})}.on_continue(coffee_goes_over).opens(guard::spill),  // clear of his cap
    Line{guard_line(17, {150, 70})}.continues_to(guard_line(18, {30, 70}).counting_from(60))
                                    .on_continue(he_finds_his_voice),
    Line{guard_line(18, {30, 70})}.closes_window().on_continue(he_walks_out),

    // At the office door.
    turned(guard_line(20, {200, 80})).on_continue(warning_over),

    // Out in the yard, where he has come after her; his bubble points down the drive to him.
    Line{guard_line(19, {270, 40})}.with_tails({tail_at(620)}).on_continue(guard::threat_heard)
                                    .with_marker(obj_outquit),
}};
// clang-format on

}  // namespace

void offer_the_bun() {
    talks.offer(guard_opening::bun_offered, guard_opening::bun_offered);
    global.dialog = dialog_state::opening;
    show_choices(true);
}

}  // namespace vael
