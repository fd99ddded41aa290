/*
 * Sets out one branching talk between two speakers as a table that ties a spoken line to its
 * reply, its choices or a closing action. Two of the closing actions record progress in
 * global.firstplay, global.candraw and global.takecane and then call scrSave(); endings that run
 * part() alone leave those flags as they were. Speakers, actions and helpers stand above the table
 * because its initialiser uses them, and objects in one source file are initialised from top to
 * bottom.
 */
#include "conversations/blond_boy.h"

#include "core/save.h"
#include "core/story.h"
#include "dialogue/conversation.h"

namespace vael {

const Speaker obj_kitchen_blond{"obj_kitchen_blond",
                                {.texts = TextTable{"scrDia_TvrBlond_Blond"},
                                 .at = {410, 45},
                                 .bubble = BubbleSet::crown,
                                 .tails = {tail_at(450)},
                                 .countdown = 85,
                                 .forced_place = [](Point) {
                                     // The point passed in is ignored. The result repeats .at, so
                                     // moving his bubble means changing both places.
                                     return Point{410, 45};
                                 }}};

const Speaker obj_kitchen_vael{"obj_kitchen_vael",
                               {.texts = TextTable{"scrDia_TvrBlond_Vael"}, .at = {240, 100}}};

namespace {

const Speaker& boy = obj_kitchen_blond;
// Inside this file a plain `vael` now means this speaker and not the enclosing namespace.
const Speaker& vael = obj_kitchen_vael;

constexpr Point her_place{240, 100};
constexpr Point her_farewell{290, 100};

void part() {
    free_the_screen();
    request_pose(Pose::stand);
    blond_boy::back_to_his_meal();
}

// His price: a castle and a horse.
void he_names_his_price() {
    global.firstplay = story_stage::exploring;
    global.candraw = drawing_trade::asked_for;
    scrSave();
    part();
}

void the_cane_is_hers() {
    part();
    global.takecane = cane::allowed;
    global.candraw = drawing_trade::handed_over;
    scrSave();
}

Action answer(bool looking_down_first) {
    // The flag is captured by value because the action is kept and run long after answer() has
    // returned; a reference would dangle.
    return [looking_down_first] { blond_boy::answers(looking_down_first); };
}
const Action talks = answer(false);
const Action looks_down_first = answer(true);

Line farewell(const Cue& line) { return Line{line}.closes_window().on_continue(part); }

// clang-format off
const Conversation talks_with_the_king{{
    .group = Group::blond_boy,
    .a = {"obj_k_buttonA", "scrA_TvrBlond_Vael"},
    .b = {"obj_k_buttonB", "scrB_TvrBlond_Vael"},
}, {
    Line{boy(blond_opening::leave_me_be)}.on_continue(part),
    Line{boy(blond_opening::well_met)}.on_continue(part),

    // She reaches for his cane, which is a sword.
    Line{boy(blond_opening::hands_off)}.opens_window().asks(1, 3),
    choice_a(1, vael(2, her_place), Pose::unsure),      Line{vael(2)}.answered_by(boy(2)).then(talks),
    choice_b(3, vael(13, her_farewell), Pose::talknormal), farewell(vael(13)),

    Line{boy(2)}.asks(2),
    choice_a(2, vael(4, her_place), Pose::angry),       Line{vael(4)}.answered_by(boy(3)).then(looks_down_first),
    choice_b(2, vael(5, her_place), Pose::bow),         Line{vael(5)}.answered_by(boy(4)).then(talks),

    Line{boy(3)}.asks(8),
    choice_a(8, vael(5, her_place), Pose::bow),
    choice_b(8, vael(13, her_farewell), Pose::talknormal),

    Line{boy(4)}.asks(3),
    choice_a(3, vael(6, her_place), Pose::gugga),       Line{vael(6)}.answered_by(boy(5)).then(looks_down_first),

    Line{boy(5)}.asks(5),
    choice_a(5, vael(7, her_place), Pose::bow),         Line{vael(7)}.answered_by(boy(6)).then(talks),
    choice_b(5, vael(14, her_farewell), Pose::talknormal), farewell(vael(14)),

    Line{boy(6)}.asks(4),
    choice_a(4, vael(8, her_place), Pose::smile),       Line{vael(8)}.answered_by(boy(7)).then(talks),
    choice_b(4, vael(9, her_place), Pose::sad),         Line{vael(9)}.answered_by(boy(8)).then(looks_down_first),

    Line{boy(8)}.asks(7, 3),
    choice_a(7, vael(10, {200, 100}), Pose::gugga),     Line{vael(10)}.answered_by(boy(7)).then(talks),

    Line{boy(7)}.closes_window().on_continue(he_names_his_price),

    // While he waits for his drawing.
    Line{boy(blond_opening::where_is_it)}.opens_window().asks(6),
    choice_a(6, vael(15, her_place), Pose::sad),        Line{vael(15)}.answered_by(boy(13)).then(talks),
    choice_b(6, vael(16, her_place), Pose::smile),      farewell(vael(16)),
    Line{boy(13)}.closes_window().on_continue(part),

    // The drawing.
    Line{boy(blond_opening::the_drawing)}.closes_window().continues_to(boy(10)).on_continue(blond_boy::keeps_talking),
    Line{boy(10)}.on_continue(the_cane_is_hers),
}};
// clang-format on

}  // namespace
}  // namespace vael
