#include "conversations/intro_office.h"

#include "core/fades.h"
#include "dialogue/conversation.h"
#include "player/forms.h"

namespace vael {
namespace {

void doctor_talks() {
    if (!obj_doc_talk.exists()) doctor_at_desk.change_all_into(obj_doc_talk);
}

// Needs no such check: it names her resting pose, and once that has become obj_offnursetalk, a
// further line such as nurse(3) after nurse(2) finds none left to change.
void nurse_talks() { obj_nursepose.change_all_into(obj_offnursetalk); }

}  // namespace

// He has two tails because he is seen in two places, at the desk and as obj_docpose. The nurse's
// speaker is defined further down, but the header declares it, so its address can be taken here.
// It is not yet constructed at this point, so only the address may be used during start-up.
const Speaker obj_intro_docdialog{"obj_intro_docdialog",
                                  {.texts = TextTable{"scrDia_IntroOffice_Halvek"},
                                   .at = {192, 125},
                                   .bubble = BubbleSet::card,
                                   .tails = {tail_at(256, doctor_at_desk), tail_at(544, obj_docpose)},
                                   .text_offset = {2, 1},
                                   .solid_beside = &obj_intro_nursedialog,
                                   .starts_talking = doctor_talks}};

const Speaker obj_intro_vaeldialog{
    "obj_intro_vaeldialog",
    {.texts = TextTable{"scrDia_IntroOffice_Vael"},
     .tails = {tail_over(vael_in_chair, 16), tail_over_vael(), tail_over(obj_introvael_feelbad, -6),
               tail_over(obj_vaelfeelbad, -6)},
     .countdown = 90,
     .text_offset = {2, 1}}};

const Speaker obj_intro_nursedialog{"obj_intro_nursedialog",
                                    {.texts = TextTable{"scrDia_IntroOffice_Nurse"},
                                     .at = {380, 50},
                                     .bubble = BubbleSet::doily,
                                     .tails = {tail_at(536)},
                                     .starts_talking = nurse_talks}};

namespace {

const Speaker& doctor = obj_intro_docdialog;
const Speaker& vael = obj_intro_vaeldialog;
const Speaker& nurse = obj_intro_nursedialog;

// Acts on the figure in the chair, so it suits choice sets 1 to 8 only. From set 9 on she has got
// up, and the choices pass a Pose instead.
void sadly() { vael_in_chair.change_all_into(obj_intro_vaelsadtalk); }
void angrily() { vael_in_chair.change_all_into(obj_intro_vaelangrytalk); }
void he_takes_a_note() { doctor_at_desk.change_all_into(obj_doc_writes); }

// Joins two changes in one action, since a choice in the table hands a single action to then().
void so_angrily_that_he_takes_a_note() {
    angrily();
    he_takes_a_note();
}

void she_gets_up() { vael_in_chair.change_all_into(obj_intro_vaelgetup); }
void nurse_holds_out_the_pill() { office_nurse.change_all_into(obj_nursegive); }
void fade_out() { obj_longfadein.ensure(); }

// clang-format off
const Conversation consultation{{
    .group = Group::intro_office,
    .a = {"obj_buttonAintro", "scrA_IntroOffice_Vael"},
    .b = {"obj_buttonBintro", "scrB_IntroOffice_Vael"},
}, {
    // How is she feeling? The window rises once she has sat up.
    Line{doctor(1, {226, 125})}.gives_way_to(doctor(2)).then(intro_office::wake_vael),
    Line{doctor(2)}.asks(1),
    choice_a(1, vael(1)).then(sadly),
    choice_b(1, vael(2)).then(angrily),

    // Sad: about her parents, or about her cat.
    Line{vael(1, {270, 64})}.answered_by(doctor(3)),
    Line{doctor(3)}.asks(2),
    choice_a(2, vael(3)).then(sadly),
    choice_b(2, vael(4)).then(sadly),

    Line{vael(3, {300, 64})}.answered_by(doctor(5)),
    Line{doctor(5)}.asks(4),
    choice_a(4, vael(7)).then(angrily),
    choice_b(4, vael(8)).then(angrily),
    Line{vael(7, {370, 64})}.answered_by(doctor(9)),
    Line{vael(8, {360, 64})}.answered_by(doctor(10)),

    Line{vael(4, {432, 64})}.answered_by(doctor(6)),
    Line{doctor(6)}.asks(5),
    choice_a(5, vael(9)).then(sadly),
    choice_b(5, vael(10)).then(so_angrily_that_he_takes_a_note),
    Line{vael(9, {350, 64})}.answered_by(doctor(9)),
    Line{vael(10, {350, 64})}.answered_by(doctor(11)),

    // Cross: about the locked doors, or about her aunt.
    Line{vael(2, {200, 64})}.answered_by(doctor(4)),
    Line{doctor(4)}.asks(3),
    choice_a(3, vael(5)).then(so_angrily_that_he_takes_a_note),
    choice_b(3, vael(6)).then(sadly),

    Line{vael(5, {240, 64})}.answered_by(doctor(7)),
    Line{doctor(7)}.asks(6),
    choice_a(6, vael(11)).then(angrily),
    choice_b(6, vael(12)).then(angrily),
    Line{vael(11, {300, 64})}.answered_by(doctor(12)),
    Line{vael(12, {250, 64})}.answered_by(doctor(13)),

    Line{vael(6, {410, 64})}.answered_by(doctor(8)),
    Line{doctor(8)}.asks(7),
    choice_a(7, vael(13)).then(so_angrily_that_he_takes_a_note),
    choice_b(7, vael(14)).then(sadly),
    Line{vael(13, {380, 64})}.answered_by(doctor(14)),
    Line{vael(14, {420, 64})}.answered_by(doctor(15)),

    // Whatever she has said, he changes the subject to the parcel.
    Line{doctor(9)}.closes_window().continues_to(doctor(28)),
    Line{doctor(10)}.closes_window().continues_to(doctor(28)),
    Line{doctor(11)}.closes_window().continues_to(doctor(28)),
    Line{doctor(12)}.closes_window().continues_to(doctor(28)),
    Line{doctor(13)}.closes_window().continues_to(doctor(28)),
    Line{doctor(14)}.closes_window().continues_to(doctor(28)),
    Line{doctor(15)}.closes_window().continues_to(doctor(28)),
    Line{doctor(28)}.opens_window().asks(8),
    choice_a(8, vael(15)).then(sadly),
    choice_b(8, vael(16)).then(angrily),
    Line{vael(15, {450, 64})}.answered_by(doctor(16)),
    Line{vael(16, {470, 64})}.answered_by(doctor(16)),
    Line{doctor(16)}.closes_window().continues_to(doctor(17)),
    Line{doctor(17)}.on_continue(she_gets_up),

    // She tries the door.
    Line{doctor(30, {192, 60})}.on_continue(free_the_screen),
    Line{doctor(31, {192, 60})}.on_continue(free_the_screen),
    Line{doctor(32, {240, 60})}.on_continue(free_the_screen),

    // She takes the parcel. His hint stays until she opens the purse.
    Line{vael(24, {310, 110})}.on_continue(intro_office::unwrap_gift),
    Line{doctor(18, {196, 100})},

    // She has read the letter.
    Line{doctor(19, {196, 60})}.opens_window().asks(9),
    choice_a(9, vael(17), Pose::sad),
    choice_b(9, vael(18), Pose::roid).then(he_takes_a_note),
    Line{vael(17, {300, 96})}.answered_by(doctor(21)),
    Line{vael(18, {280, 96})}.answered_by(doctor(20)),

    Line{doctor(20, {192, 60})}.asks(11),
    Line{doctor(21, {192, 60})}.asks(11),
    choice_a(11, vael(19), Pose::roid).then(he_takes_a_note),
    choice_b(11, vael(20), Pose::stand),
    Line{vael(19, {280, 96})}.answered_by(doctor(22)),
    Line{vael(20, {330, 96})}.answered_by(doctor(22)),

    Line{doctor(22, {120, 60})}.asks(10),
    choice_a(10, vael(21), Pose::angry),
    choice_b(10, vael(22), Pose::angry).then(he_takes_a_note),
    Line{vael(21, {360, 96})}.answered_by(doctor(23)),
    Line{vael(22, {300, 96})}.answered_by(doctor(23)),
    Line{doctor(23, {100, 60})}.closes_window().on_continue(intro_office::let_nurse_in),

    // The pill. He repeats line 24 until she takes it.
    Line{nurse(1)}.continues_to(doctor(25)),
    Line{doctor(25, {192, 60})}.continues_to(nurse(2)),
    Line{nurse(2, {484, 50})}.continues_to(nurse(3)),
    Line{nurse(3)}.on_continue(nurse_holds_out_the_pill),
    Line{doctor(24, {190, 60})},
    Line{vael(23, {460, 60})}.ends_by_itself(),

    // She has fainted.
    Line{doctor(26, {320, 60})}.continues_to(doctor(27)),
    Line{doctor(27, {380, 60})}.on_continue(fade_out),
}};
// clang-format on

}  // namespace
}  // namespace vael
