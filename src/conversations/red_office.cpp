/*
 * Plays a five-line quarrel in which doctor and grace speak by turns, from doctor(1) to doctor(3).
 * Each line hands on to the next, and the last calls end_red_vision, which the room defines. The
 * obj_redclose marker goes with each line, and a press on it makes the grain denser.
 */
#include "conversations/red_office.h"

#include "core/tints.h"
#include "dialogue/conversation.h"

namespace vael {

const Speaker obj_redhalvek_speak{
    "obj_redhalvek_speak",
    {.texts = TextTable{"scrDia_Redhalvek"},
     .at = {96, 96},
     .bubble = BubbleSet::card,
     .tails = {tail_at(180)},
     .starts_talking = [] { obj_redhalvektalk.change_all_into(obj_redhalvektalk); }}};

const Speaker obj_redgrace_speak{
    "obj_redgrace_speak",
    {.texts = TextTable{"scrDia_Redgrace"},
     .at = {256, 50},
     .bubble = BubbleSet::linen,
     .tails = {tail_at(428)},
     .starts_talking = [] { obj_officegrace.change_all_into(obj_officegracespeak); }}};

namespace {

const Speaker& doctor = obj_redhalvek_speak;
const Speaker& grace = obj_redgrace_speak;

// The vision wears thinner with every line.
void thicken_grain() {
    // Nothing here takes the grain back: one press for each of the five lines adds 0.2 in all.
    obj_grain.each([](Grain& grain) { grain.alpha += 0.04; });
}

const ContinueKind obj_redclose{"obj_redclose", {.ready_after = 60, .pressed = thicken_grain}};

// clang-format off
const Conversation quarrel{{.group = Group::nati}, {
    Line{doctor(1)}.continues_to(grace(1)).with_marker(obj_redclose),
    Line{grace(1)}.continues_to(doctor(2)).with_marker(obj_redclose),
    Line{doctor(2)}.continues_to(grace(2)).with_marker(obj_redclose),
    Line{grace(2)}.continues_to(doctor(3)).with_marker(obj_redclose),
    Line{doctor(3)}.on_continue(end_red_vision).with_marker(obj_redclose),
}};
// clang-format on

}  // namespace
}  // namespace vael
