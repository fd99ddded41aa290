/*
 * Drives two separate talks from one table, with one speaker object voicing both the nurse and the
 * girl and a second one voicing the heroine in both. The line number decides which talk is meant:
 * 1 to 6 belong to the stairs, 7 and up to the swing. Each start function says a first line, and
 * the table leads from there to an action that ends the talk. Of the endings defined here, only
 * the nurse's sets a story flag and saves.
 */
#include "conversations/corridors.h"

#include "core/save.h"
#include "core/story.h"
#include "dialogue/conversation.h"

namespace vael {
namespace {

constexpr Skip brisk{.to = 15};

// The two never share a room.
void nurse_or_girl_talks() {
    obj_oldnurse_blinkcorr.change_all_into(obj_oldnurse_talkcorr);
    swing_girl.change_all_into(obj_ale_talk);
}

// Two tails, one tied to each figure, because this speaker serves both. The heroine's speaker has
// no starts_talking, so her lines change neither figure.
const Speaker obj_corrnurse_speak{"obj_corrnurse_speak",
                                  {.texts = TextTable{"scrDia_CorrNurse"},
                                   .bubble = BubbleSet::linen,
                                   .tails = {tail_over(corridor_old_nurse, -8), tail_at(428, swing_girl)},
                                   .countdown = 85,
                                   .skip = brisk,
                                   .hides_choices_below = 15,
                                   .starts_talking = nurse_or_girl_talks}};

const Speaker obj_corrnurse_vael{"obj_corrnurse_vael",
                                 {.texts = TextTable{"scrDia_CorrNurse_Vael"}, .skip = brisk}};

Cue nurse(int line) { return obj_corrnurse_speak(line, {120, 68}); }
Cue to_nurse(int line) { return obj_corrnurse_vael(line, {260, 114}); }
Cue girl(int line) { return obj_corrnurse_speak(line, {360, 60}); }
Cue to_girl(int line) { return obj_corrnurse_vael(line, {450, 120}); }

void nurse_lets_her_go() {
    corridor_old_nurse.change_all_into(obj_oldnurse_walkcorr);
    free_the_screen();
    request_pose(Pose::stand);
    global.corrnurse = corridor_nurse::talk_over;
    scrSave();
}

void she_wonders() { request_pose(Pose::wonder); }

void girl_swings_on() {
    swing_girl.change_all_into(obj_ale_gung);
    free_the_screen();
    request_pose(Pose::stand);
}

// clang-format off
const Conversation corridor_talks{{
    .group = Group::old_nurse,
    .a = {"obj_corrnurse_a", "scrA_CorrNurse_Vael"},
    .b = {"obj_corrnurse_b", "scrB_CorrNurse_Vael"},
}, {
    // How did she get out?
    Line{nurse(1)}.opens_window().asks(1),
    choice_a(1, to_nurse(1), Pose::angry),
    choice_b(1, to_nurse(2), Pose::gugga),
    Line{to_nurse(1)}.answered_by(nurse(2)),
    Line{to_nurse(2)}.answered_by(nurse(3)),

    // After cheek: where is she going?
    Line{nurse(2)}.asks(2),
    choice_a(2, to_nurse(3), Pose::smile),
    choice_b(2, to_nurse(4), Pose::angry),
    Line{to_nurse(3)}.answered_by(nurse(4)),
    Line{to_nurse(4)}.answered_by(nurse(5)),

    // After a fib: is that true?
    Line{nurse(3)}.asks(3),
    choice_a(3, to_nurse(5), Pose::roid),
    choice_b(3, to_nurse(6), Pose::unsure),
    Line{to_nurse(5)}.answered_by(nurse(4)),
    Line{to_nurse(6)}.answered_by(nurse(6)),

    // Honesty gets her sent to bed.
    Line{nurse(4)}.closes_window().on_continue(send_vael_to_bed),
    Line{nurse(5)}.closes_window().on_continue(nurse_lets_her_go),
    Line{nurse(6)}.closes_window().on_continue(nurse_lets_her_go),

    // Why Victoria keeps her feet off the floor.
    Line{to_girl(7)}.answered_by(girl(7)),
    Line{girl(7)}.opens_window().asks(4),
    choice_a(4, to_girl(8), Pose::gugga),
    choice_b(4, to_girl(9), Pose::angry),
    Line{to_girl(8)}.answered_by(girl(8)),
    Line{to_girl(9)}.closes_window().on_continue(girl_swings_on),

    // The doctor's jars, and her secret.
    Line{girl(8)}.closes_window().continues_to(girl(9)),
    Line{girl(9)}.opens_window().asks(5),
    choice_a(5, to_girl(10), Pose::shun),
    choice_b(5, to_girl(11), Pose::hello),
    Line{to_girl(10)}.answered_by(girl(10)),
    Line{to_girl(11)}.closes_window().on_continue(girl_swings_on),
    Line{girl(10)}.closes_window().continues_to(to_girl(12)).on_continue(she_wonders),
    Line{to_girl(12)}.on_continue(girl_swings_on),
}};
// clang-format on

}  // namespace

void start_talk_at_stairs() { nurse(1).say(); }
// The heroine speaks first here, so the girl takes her talking pose only with her own reply,
// girl(7).
void start_talk_at_swing() { to_girl(7).say(); }

}  // namespace vael
