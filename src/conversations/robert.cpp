#include "conversations/robert.h"

#include "core/save.h"
#include "core/story.h"
#include "dialogue/conversation.h"

namespace vael {

const Speaker obj_tv_boy{"obj_tv_boy",
                         {.texts = TextTable{"scrDia_TvrChub_Chub"},
                          .at = {260, 100},
                          .bubble = BubbleSet::glass,
                          .tails = {tail_at(520)},
                          .countdown = 85}};

const Speaker obj_tv_vael{"obj_tv_vael", {.texts = TextTable{"scrDia_TvrChub_Vael"}, .at = {340, 50}}};

namespace {

const Speaker& boy = obj_tv_boy;
const Speaker& vael = obj_tv_vael;

void part() {
    free_the_screen();
    robert::back_to_the_television();
}

void set_the_story(int state) {
    global.rowert = state;
    scrSave();
}

// She leaves him to it, and nothing has changed.
void leave_him() { part(); }

// He has what he wanted: the paper on the floor is hers.
void solved() {
    part();
    set_the_story(robert_state::solved);
}

// He wants another channel.
void asks_for_another_channel() {
    part();
    set_the_story(robert_state::wants_channel);
    request_pose(Pose::smile);
}

// He sends her off. Once the set works, it stays working.
void sends_her_off() {
    part();
    if (global.rowert != robert_state::solved) set_the_story(robert_state::wants_channel);
    request_pose(Pose::smile);
}

void shoos_her_away() {
    part();
    set_the_story(robert_state::solved);
    request_pose(Pose::smile);
}

// He tells her what he sees, only if she has not gone for his paper before.
void offer_the_right_set() {
    if (global.rowerttalk == 1) Conversation::of(obj_tv_boy).offer(7, 7);
}

Line leaves(const Cue& line, Action ending) {
    return Line{line}.closes_window().on_continue(std::move(ending));
}

// clang-format off
const Conversation talks{{
    .group = Group::lounge_boy,
    .a = {"obj_tv_buttonA", "scrA_TvrChub_Vael"},
    .b = {"obj_tv_buttonB", "scrB_TvrChub_Vael"},
}, {
    // The first meeting: what the paper is for.
    Line{vael(robert_opening::greeting, {340, 50})}.answered_by(boy(1, {250, 100})),
    Line{boy(1)}.opens_window().asks(1),
    Line{boy(robert_opening::hands_off, {120, 100})}.opens_window().asks(1),
    choice_a(1, vael(2, {340, 50}), Pose::unsure),  Line{vael(2)}.answered_by(boy(2, {230, 100})),
    choice_b(1, vael(3, {350, 50}), Pose::unsure),  leaves(vael(3), leave_him),

    Line{boy(2)}.opens_window().asks(2),
    choice_a(2, vael(4, {360, 50}), Pose::unsure),  Line{vael(4)}.answered_by(boy(3, {230, 100})),
    choice_b(2, vael(5, {360, 50}), Pose::unsure),  Line{vael(5)}.answered_by(boy(4, {230, 100})),

    Line{boy(3)}.asks(3),
    choice_a(3, vael(6, {340, 50}), Pose::wonder),  Line{vael(6)}.answered_by(boy(5, {230, 100})),
    choice_b(3, vael(7, {360, 50}), Pose::hello),   leaves(vael(7), leave_him),

    Line{boy(4)}.asks(4),
    choice_a(4, vael(8, {190, 50}), Pose::gugga),   Line{vael(8)}.answered_by(boy(5, {230, 100})),
    choice_b(4, vael(9, {360, 50}), Pose::smile),   leaves(vael(9), leave_him),

    // Three ways of asking for the same thing, one of them chosen after every wrong channel.
    leaves(boy(5), asks_for_another_channel),
    leaves(boy(6, {250, 100}), asks_for_another_channel),
    leaves(boy(robert_opening::another_channel, {260, 100}), asks_for_another_channel),

    // The right channel.
    Line{boy(robert_opening::it_works, {220, 100})}.opens_window().asks(5),
    choice_a(5, vael(10, {498, 50}), Pose::gugga),  Line{vael(10)}.answered_by(boy(9, {200, 100})).then(robert::talk_on),
    choice_b(5, vael(11, {496, 50}), Pose::hello),  leaves(vael(11), solved),

    Line{boy(9)}.asks(6).then(offer_the_right_set),
    choice_a(6, vael(12, {180, 50}), Pose::bow),
    Line{vael(12)}.answered_by(boy(10, {210, 100})).then(robert::talk_on).on_reply_continued(solved),
    choice_b(6, vael(13, {496, 50}), Pose::hello),  leaves(vael(13), solved),
    choice_a(7, vael(14, {280, 50}), Pose::shun),   Line{vael(14)}.answered_by(boy(12, {230, 100})).then(robert::talk_on),
    choice_b(7, vael(15, {496, 50}), Pose::hello),  leaves(vael(15), solved),

    leaves(boy(10), sends_her_off),
    leaves(boy(12), shoos_her_away),
    leaves(boy(robert_opening::go_away, {340, 70}), sends_her_off),
}};
// clang-format on

}  // namespace
}  // namespace vael
