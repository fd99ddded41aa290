/*
 * Plays the kitchen's dialogues from tables. A start function says one opening line; from there a
 * Conversation finds the line by speaker and number and leads on to a reply, a pair of choices or
 * an action. Progress lives in global: the endings write nursetalk, hassleepingpills or jasontalk
 * and save, and two of the start functions read nursetalk and jasontalk to pick the opening. The
 * speakers must stay above the tables, which call them while being built, since objects in one
 * source file are initialised from top to bottom.
 */
#include "conversations/kitchen.h"

#include "core/save.h"
#include "core/story.h"
#include "dialogue/conversation.h"

namespace vael {
namespace {

constexpr double nurse_in_her_chair = 684;
// Gladys has a tail position but no Speaker of her own, so gladys() puts this one on her lines.
// The other three positions go straight into their speakers.
constexpr double gladys_by_the_table = 396;
constexpr double annie_at_the_table = 354;
constexpr double jason_on_the_floor = 244;

}  // namespace

const Speaker obj_food_nurse{"obj_food_nurse",
                             {.texts = TextTable{"scrDia_Kitchen_Nurse"},
                              .at = {650, 72},
                              .bubble = BubbleSet::napkin,
                              .tails = {tail_at(nurse_in_her_chair)},
                              .starts_talking = kitchen::nurse_looks_up}};

const Speaker obj_food_vael{
    "obj_food_vael",
    {.texts = TextTable{"scrDia_KitchenNurse_Vael"}, .at = {560, 118}, .skip = {.below = 72}}};

const Speaker obj_food_girl{"obj_food_girl",
                            {.texts = TextTable{"scrDia_Kitchen_Girl"},
                             .at = {250, 32},
                             .bubble = BubbleSet::ribbon,
                             .tails = {tail_at(annie_at_the_table)},
                             .hides_choices_below = 15,
                             .starts_talking = kitchen::annie_talks}};

const Speaker obj_food_vaelgirl{"obj_food_vaelgirl",
                                {.texts = TextTable{"scrDia_KitchenGirl_Vael"}, .at = {290, 78}}};

const Speaker obj_jason_speak{"obj_jason_speak",
                              {.texts = TextTable{"scrDia_Jason"},
                               .at = {128, 128},
                               .bubble = BubbleSet::pyjamas,
                               .tails = {tail_at(jason_on_the_floor)}}};

// Wherever she is asked to speak from, she speaks from above him.
const Speaker obj_jason_vaelspeak{
    "obj_jason_vaelspeak",
    {.texts = TextTable{"scrDia_Jason_Vael"}, .at = {230, 64}, .countdown = 85, .forced_place = [](Point at) {
         // Only y survives from the place passed in: {128, 80} comes back as {230, 80}.
         return Point{230, at.y};
     }}};

// Tells the two women apart by line number alone. The quarrel alternates from 14 on, so 14, 16 and
// 18 give true and 15 gives false, while 8 is even but lies before the quarrel. Lines added to it
// must keep this alternation.
bool gladys_is_speaking() {
    const SpokenLine* line = obj_food_nurse.first();
    // The pointer is tested first because there may be no line to look at; that counts as Gladys
    // being silent.
    return line && line->number() >= gladys_line::first && line->number() % 2 == 0;
}

namespace {

// The nurse

const Speaker& nurse = obj_food_nurse;
const Speaker& vael = obj_food_vael;

// Numbers run separately for each speaker: 14 here is the opening of the first meeting, while 14
// of the nurse's speaker begins the quarrel.
constexpr int first_meeting_opening = 14;  // Vael's
// A line number, not to be confused with kitchen_nurse::last_rebuff, which is a count of talks and
// is what sent_away() stores.
constexpr int last_rebuff = 13;

// A finished talk makes her shorter with Vael the next time.
Action sent_away(int talks, bool vael_had_the_last_word = false) {
    // Both values are captured by copy, as the action runs when its line is continued, long after
    // sent_away() has returned.
    return [talks, vael_had_the_last_word] {
        if (!vael_had_the_last_word) request_pose(Pose::stand);
        free_the_screen();
        // Set rather than incremented, so the ending decides the count: both endings of the first
        // meeting give 1. It has to come before scrSave(), or the save would miss it.
        global.nursetalk = talks;
        scrSave();
        kitchen::nurse_goes_back_to_reading();
    };
}

void rebuffed_again() {
    request_pose(Pose::stand);
    free_the_screen();
    kitchen::nurse_goes_back_to_reading();
}

Line gladys(const Cue& line) {
    // An even line of the quarrel built without this wrapper would keep the nurse's tail, although
    // gladys_is_speaking() would answer true for it.
    return Line{line}.with_tails({tail_at(gladys_by_the_table)}).on_start(kitchen::gladys_talks);
}

// clang-format off
const Conversation nurse_talks{{
    .group = Group::kitchen,
    .a = {"obj_f_buttonA", "scrA_KitchenNurse_Vael"},
    .b = {"obj_f_buttonB", "scrB_KitchenNurse_Vael"},
}, {
    // The first meeting: good morning, and what about the yellow door?
    Line{vael(first_meeting_opening, {560, 118})}.answered_by(nurse(1)),
    Line{nurse(1)}.opens_window().asks(1),
    choice_a(1, vael(1), Pose::unsure),   Line{vael(1, {460, 118})}.answered_by(nurse(2)),
    choice_b(1, vael(2), Pose::sad),      Line{vael(2, {560, 118})}.answered_by(nurse(3)),

    Line{nurse(2)}.asks(2),
    choice_a(2, vael(3)),                 Line{vael(3, {400, 118})}.answered_by(nurse(5)),
    choice_b(2, vael(4), Pose::sad),      Line{vael(4, {430, 118})}.answered_by(nurse(5)),

    Line{nurse(3)}.asks(3),
    choice_a(3, vael(5), Pose::gugga),    Line{vael(5, {400, 118})}.answered_by(nurse(4)),
    choice_b(3, vael(6)),                 Line{vael(6, {560, 118})}.answered_by(nurse(5)),

    Line{nurse(4)}.opens_window().asks(4),
    choice_a(4, vael(7), Pose::shun),     Line{vael(7, {160, 118})}.answered_by(nurse(5)),
    choice_b(4, vael(8), Pose::angry),    Line{vael(8, {430, 118})}.answered_by(nurse(6)),

    Line{nurse(5)}.closes_window().on_continue(sent_away(1)),
    Line{nurse(6)}.closes_window().on_continue(sent_away(1)),

    // The second: not now.
    Line{nurse(7)}.on_continue(sent_away(2)),

    // The third: one question, and she will not answer it.
    Line{nurse(8)}.opens_window().asks(5),
    choice_a(5, vael(9), Pose::sad).closes_window(),
    choice_b(5, vael(10), Pose::smile),
    Line{vael(9, {560, 118})}.closes_window().on_continue(sent_away(3, true)),
    Line{vael(10, {470, 118})}.answered_by(nurse(9)),
    Line{nurse(9)}.closes_window().on_continue(sent_away(3)),

    // The fourth: she puts the magazine down, and gives her name to be rid of Vael.
    Line{nurse(10)}.closes_window().continues_to(nurse(11, {430, 72})).on_continue([] { request_pose(Pose::stand); }),
    Line{nurse(11)}.opens_window().asks(6),
    choice_a(6, vael(11), Pose::smile),
    choice_b(6, vael(12), Pose::sad).closes_window(),
    Line{vael(11, {430, 118})}.answered_by(nurse(12)).hands_over_at(4),
    Line{vael(12, {440, 118})}.closes_window().on_continue(sent_away(kitchen_nurse::last_rebuff, true)),
    Line{nurse(12)}.closes_window().on_continue(sent_away(kitchen_nurse::last_rebuff)),

    // And from then on.
    Line{nurse(last_rebuff)}.on_continue(rebuffed_again),

    // Over the guard's coffee, while Vael looks on.
    gladys(nurse(14, {100, 96})).continues_to(nurse(15, {140, 80})),
    Line{nurse(15)}.continues_to(nurse(16, {230, 90})),
    gladys(nurse(16)).continues_to(nurse(17, {260, 80})),
    Line{nurse(17)}.continues_to(nurse(18, {200, 90})),
    gladys(nurse(18)).on_continue(kitchen::gladys_leaves),
}};
// clang-format on

// Annie

const Speaker& annie = obj_food_girl;
const Speaker& vael_to_annie = obj_food_vaelgirl;

constexpr int greeting_annie = 13;

// Leaves hassleepingpills as it was, so a talk broken off early can be held again from the
// greeting.
void annie_is_left_alone() {
    free_the_screen();
    kitchen::annie_looks_at_vael();
}

void the_pills_are_vaels() {
    free_the_screen();
    global.hassleepingpills = pickup_flag::taken;
    scrSave();
    kitchen::annie_gets_up();
}

// Does not call free_the_screen(), because the talk is not over: the close-up comes next, and
// let_vael_thank_annie() picks up from the closing state set here.
void annie_shows_her_magic() {
    global.dialog = dialog_state::closing;
    kitchen::show_the_pills();
    kitchen::annie_looks_at_vael();
}

// For the b answers to choices 1 to 5, with which Vael walks away before the pills are shown.
Line taking_leave(const Cue& line) { return Line{line}.closes_window().on_continue(annie_is_left_alone); }

// clang-format off
const Conversation annie_talk{{
    .group = Group::kitchen,
    .a = {"obj_fg_buttonA", "scrA_KitchenGirl_Vael"},
    .b = {"obj_fg_buttonB", "scrB_KitchenGirl_Vael"},
}, {
    Line{vael_to_annie(greeting_annie, {384, 78})}.answered_by(annie(1)),
    Line{annie(1)}.opens_window().asks(1),
    choice_a(1, vael_to_annie(1), Pose::unsure),  Line{vael_to_annie(1, {340, 78})}.answered_by(annie(2)),
    choice_b(1, vael_to_annie(2), Pose::sad),     taking_leave(vael_to_annie(2)),

    Line{annie(2)}.asks(2),
    choice_a(2, vael_to_annie(3), Pose::gugga),   Line{vael_to_annie(3)}.answered_by(annie(3)),
    choice_b(2, vael_to_annie(4), Pose::bow),     taking_leave(vael_to_annie(4)),

    Line{annie(3)}.asks(3),
    choice_a(3, vael_to_annie(5), Pose::sad),     Line{vael_to_annie(5)}.answered_by(annie(4)),
    choice_b(3, vael_to_annie(6), Pose::hello),   taking_leave(vael_to_annie(6)),

    Line{annie(4)}.asks(4),
    choice_a(4, vael_to_annie(7), Pose::gugga),   Line{vael_to_annie(7, {340, 78})}.answered_by(annie(5)),
    choice_b(4, vael_to_annie(8), Pose::hello),   taking_leave(vael_to_annie(8)),

    Line{annie(5)}.asks(5),
    choice_a(5, vael_to_annie(9), Pose::gugga),   Line{vael_to_annie(9)}.answered_by(annie(6)),
    choice_b(5, vael_to_annie(10), Pose::unsure), taking_leave(vael_to_annie(10)),

    // She shows her magic, and the pills fly to the purse. The close-up offers the last choice itself.
    Line{annie(6)}.closes_window().on_continue(annie_shows_her_magic).opens(kitchen::pills_shown),
    choice_a(6, vael_to_annie(11), Pose::unsure), Line{vael_to_annie(11)}.answered_by(annie(7)),
    choice_b(6, vael_to_annie(12), Pose::unsure),
    Line{vael_to_annie(12)}.closes_window().on_continue(the_pills_are_vaels),
    Line{annie(7)}.closes_window().on_continue(the_pills_are_vaels),
}};
// clang-format on

// Jason

const Speaker& jason = obj_jason_speak;
const Speaker& vael_to_jason = obj_jason_vaelspeak;

constexpr int hello_jason = 1;
constexpr int dead_again = 4;

// Records nothing, so after an early goodbye the next talk begins with the hello again.
void goodbye_jason() {
    free_the_screen();
    request_pose(Pose::stand);
}

void jason_has_played_dead() {
    goodbye_jason();
    global.jasontalk = jason_talk::played_dead;
    scrSave();
}

// clang-format off
const Conversation jason_talk_{{
    .group = Group::kitchen,
    .a = {"obj_jasonA", "scrA_Jason"},
    .b = {"obj_jasonB", "scrB_Jason"},
}, {
    Line{vael_to_jason(hello_jason, {128, 80})}.answered_by(jason(1, {220, 128})),
    Line{jason(1)}.opens_window().asks(1),
    choice_a(1, vael_to_jason(2), Pose::gugga),   Line{vael_to_jason(2)}.answered_by(jason(2)),
    choice_b(1, vael_to_jason(3), Pose::gugga),   Line{vael_to_jason(3)}.closes_window().on_continue(goodbye_jason),

    Line{jason(2)}.asks(2),
    choice_a(2, vael_to_jason(4), Pose::unsure),  Line{vael_to_jason(4)}.answered_by(jason(3)),
    choice_b(2, vael_to_jason(5), Pose::unsure),  Line{vael_to_jason(5)}.closes_window().on_continue(goodbye_jason),

    Line{jason(3)}.asks(3),
    choice_a(3, vael_to_jason(6), Pose::pickup),  Line{vael_to_jason(6)}.answered_by(jason(dead_again)).on_reply_continued(goodbye_jason),
    choice_b(3, vael_to_jason(7), Pose::pickup),  Line{vael_to_jason(7)}.closes_window().on_continue(goodbye_jason),

    Line{jason(dead_again)}.closes_window().on_continue(jason_has_played_dead),
}};
// clang-format on

}  // namespace

void start_nurse_talk() {
    global.hideall = 1;
    const int talks = static_cast<int>(global.nursetalk);
    if (talks <= kitchen_nurse::never_asked) return vael(first_meeting_opening).say();
    constexpr int opening_line[]{0, 7, 8, 10, last_rebuff};
    nurse(opening_line[std::min(talks, kitchen_nurse::last_rebuff)]).say();
}

// Neither sets hideall nor ends in free_the_screen(): the chain runs from 14 to 18 without a
// choice and finishes with kitchen::gladys_leaves().
void start_coffee_quarrel() { nurse(gladys_line::first).say(); }

// Does not look at hassleepingpills, so the caller decides whether this talk is still to be had.
void start_annie_talk() {
    global.hideall = 1;
    vael_to_annie(greeting_annie).say();
}

void start_jason_talk() {
    global.hideall = 1;
    // Skips the whole talk and its choices; he is placed at {128, 80} here instead of the
    // speaker's usual {128, 128}.
    if (global.jasontalk == jason_talk::played_dead) return jason(dead_again, {128, 80}).say();
    vael_to_jason(hello_jason).say();
}

void let_vael_thank_annie() {
    global.dialog = dialog_state::opening;
    annie_talk.offer(6, 6);
    show_choices(true);
}

}  // namespace vael
