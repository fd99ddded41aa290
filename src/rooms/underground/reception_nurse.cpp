// The night nurse of the reception. She sits at her desk and minds the key board behind her; on Vael's first
// arrival she is finishing a telephone call about the cellar key that has gone missing. When the key hangs
// on its hook again she notices it, fetches it and goes off with it, and the way to the front door is free.

#include "rooms/underground/reception.h"

#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/conversation.h"
#include "dialogue/person.h"
#include "player/heroine.h"

namespace vael {

using namespace beat;

const Object<Figure> recnurse{"recnurse", {.abstract = true}};

namespace {

constexpr double nurse_at_her_desk = 440;
// Her bubbles end, continue marker and all, short of the alarm box on the wall to her right, which Vael has
// to see while the nurse talks.
constexpr double short_of_the_alarm_box = 610;

void nods_again();
void starts_work(Figure&) { reception::back_to_work(); }

}  // namespace

const Speaker obj_recnurse_speak{"obj_recnurse_speak",
                                 {.texts = TextTable{"scrDia_RecNurse"},
                                  .at = {300, her_lines_y},
                                  .bubble = BubbleSet::napkin,
                                  .tails = {tail_at(nurse_at_her_desk)},
                                  .right_limit = short_of_the_alarm_box,
                                  .starts_talking = nods_again}};

// Her desk work: she writes, looks up at the board, and writes again.
const Person obj_nurse_work1{
    "obj_nurse_work1",
    {.beats = {act(starts_work), forward(2), rest({70, 99}), backward(2), become(obj_nurse_work2)}},
    {.parent = &recnurse, .sprite = "spr_nurse_work1"_sprite, .depth = 8}};
const Person obj_nurse_work2{
    "obj_nurse_work2",
    {.beats = {act(starts_work), forward(2), rest({60, 120}), backward(2), become(obj_nurse_work1)}},
    {.parent = &recnurse, .sprite = "spr_nurse_work2"_sprite, .depth = 8}};

// On the telephone: she nods as she talks, and her lips move while a line is typed.
const Person obj_nurse_nick{"obj_nurse_nick",
                            {.beats = {lips(obj_recnurse_speak, 0)}},
                            {.parent = &recnurse, .sprite = "spr_nurse_nick"_sprite, .depth = 8}};

const Person obj_nurse_lur{"obj_nurse_lur",
                           {.beats = {forward(2), become(obj_nurse_work1)},
                            .on_reaching = {{10,
                                             [](Figure&) {
                                                 play_effect("snd_teledown"_sound);
                                                 reception::receiver_down();
                                             }}}},
                           {.parent = &recnurse, .sprite = "spr_nurse_lur"_sprite, .depth = 8}};

namespace {

constexpr Point standing_point{448, 296};

void footfalls(Figure& nurse) { footsteps("snd_nursestep"_sound, nurse.on_path()); }

}  // namespace

const Person obj_nurse_stands{"obj_nurse_stands",
                              {.beats = {forward(2), become(obj_nurse_walka)},
                               .on_reaching = {{2,
                                                [](Figure& nurse) {
                                                    nurse.depth = 6;
                                                    reception::chair_empties();
                                                }}}},
                              {.parent = &recnurse, .sprite = "spr_nurse_stands"_sprite, .depth = 8}};

const Person obj_nurse_walka{
    "obj_nurse_walka",
    {.at = standing_point,
     .beats = {cycle(0.9), walk([] { return "recnurse1_0"_path; }, 4), show(0), become(obj_nurse_take)},
     .each_frame = footfalls},
    {.parent = &recnurse, .sprite = "spr_nurse_walk"_sprite, .depth = 6}};

// She takes the key down. Each move of her hand, and the last look at it in her fist, leaves the key hers
// in the save, whatever becomes of the room now.
Beat takes_the_key() {
    return [](Figure& nurse, int call) {
        if (call == 0) return 2;
        const bool had_it = nurse.on_last_frame();
        if (!had_it) nurse.frame += 1;
        if (call == 1 && !"snd_takekeys1"_sound.playing()) play_effect("snd_takekeys1"_sound);
        global.keyreturn = key_return::nurse_gone;
        scrSave();
        return had_it ? 0 : 2;
    };
}

const Person obj_nurse_take{"obj_nurse_take",
                            {.beats = {takes_the_key(), rest(10), become(obj_nurse_walka2)}},
                            {.parent = &recnurse, .sprite = "spr_nurse_take"_sprite, .depth = 6}};

const Person obj_nurse_walka2{"obj_nurse_walka2",
                              {.mirrored = true,
                               .beats = {act([](Figure&) { global.hideall = 0; }), cycle(0.9),
                                         walk([] { return "recnurse1_1"_path; }, 4), vanish()},
                               .each_frame =
                                   [](Figure& nurse) {
                                       footfalls(nurse);
                                       if (nurse.path_position <= 0.4) return;
                                       nurse.alpha -= 0.1;
                                       nurse.scale_x -= 0.005;
                                       nurse.scale_y -= 0.005;
                                       if (nurse.alpha <= 0) nurse.remove();
                                   }},
                              {.parent = &recnurse, .sprite = "spr_nurse_walk"_sprite, .depth = 6}};

namespace {

void nods_again() { recnurse.change_all_into(obj_nurse_nick); }

const Speaker& nurse = obj_recnurse_speak;

void hangs_up() {
    global.hideall = 0;
    global.keyreturn = key_return::at_work;
    scrSave();
    recnurse.change_all_into(obj_nurse_lur);
}

void gets_up() { recnurse.change_all_into(obj_nurse_stands); }

// clang-format off
const Conversation call{{.group = Group::reception}, {
    Line{nurse(1, {300, her_lines_y})}.continues_to(nurse(2, {330, her_lines_y})),
    Line{nurse(2)}.continues_to(nurse(3, {300, her_lines_y})),
    Line{nurse(3)}.continues_to(nurse(4, {220, her_lines_y})),
    Line{nurse(4)}.continues_to(nurse(5, {330, her_lines_y})),
    Line{nurse(5)}.continues_to(nurse(6, {170, her_lines_y})),
    Line{nurse(6)}.continues_to(nurse(7, {200, her_lines_y})),
    Line{nurse(7)}.on_continue(hangs_up),
    Line{nurse(8, {200, her_lines_y})}.on_continue(gets_up),
}};
// clang-format on

}  // namespace
}  // namespace vael
