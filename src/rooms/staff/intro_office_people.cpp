// The people of the first scene: Vael in her chair, the doctor at his desk, and the nurse.

#include "core/gameplay.h"
#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/engine.h"
#include "player/forms.h"
#include "rooms/staff/intro_office.h"

namespace vael {

using namespace beat;

// Vael in the chair is a figure like the others. She becomes the player's when she has got up.

namespace {

// Used in two places that must agree: the scale stand_up gives the heroine, and the value
// obj_intro_vaelgetup sends to obj_gameplay while she rises.
constexpr double standing_scale = 0.943;  // beside the chair

Traits seated(Sprite sprite) {
    return {.parent = &vael_in_chair, .sprite = sprite, .depth = Heroine::standing_depth};
}

// She says her piece, and then now and again the end of it.
std::vector<Beat> talk_and_repeat_from(int image) {
    // show(image) stands before again() so that the next round plays on from that image and not
    // from the start. With 10, the images before 10 are seen once only.
    return {forward(2), rest({90, 120}), show(image), again()};
}

// Swaps the seated figure for the heroine. The figure goes last because its position places her:
// one at {300, 200} puts her at {314, 205}.
void stand_up(Figure& figure) {
    global.hideall = 0;
    Heroine& vael = obj_vael_blink.create(figure.position() + Point{14, 5});
    vael.direction = static_cast<int>(Facing::left);
    vael.set_scale(standing_scale);
    figure.remove();
}

// clang-format off
const Person obj_intro_wakeup{"obj_intro_wakeup", {}, seated("spr_intro_wakeup"_sprite)};

// No line is spoken here. The last beat only moves global.dialog to opening, 30 frames after she
// has sat up.
const Person obj_intro_vaelsitup{"obj_intro_vaelsitup", {
    .beats = {act([](Figure&) { face(Facing::left); }), forward(2), rest(30),
              act([](Figure&) { global.dialog = dialog_state::opening; })},
    .on_reaching = {{6, sound("snd_ch1_vaelgetup"_sound)}},
}, seated("spr_intro_vaelsitup"_sprite)};

const Person obj_intro_waking{"obj_intro_waking", {
    .beats = {rest(18), forward(2), rest(30), become(obj_intro_vaelsitup)},
}, {.parent = &obj_intro_wakeup, .sprite = "spr_intro_wakeup"_sprite, .depth = Heroine::standing_depth}};

}  // namespace

const Object<Figure> vael_in_chair{"vael_in_chair", {.abstract = true}};

const Person obj_intro_vaelsadtalk{"obj_intro_vaelsadtalk",
    {.beats = talk_and_repeat_from(10)}, seated("spr_intro_vaelsadtalk"_sprite)};

const Person obj_intro_vaelangrytalk{"obj_intro_vaelangrytalk",
    {.beats = talk_and_repeat_from(9)}, seated("spr_intro_vaelangrytalk"_sprite)};

const Person obj_intro_vaelgetup{"obj_intro_vaelgetup", {
    .beats = {forward(2), act(stand_up)},
    .on_reaching = {{8, sound("snd_ch1_halvekup"_sound)}},
    .each_frame = [](Figure&) { obj_gameplay.set(&Gameplay::value, standing_scale); },
}, seated("spr_intro_vaelgetup"_sprite)};
// clang-format on

void intro_office::wake_vael() { obj_intro_wakeup.change_all_into(obj_intro_waking); }

// The doctor

namespace {

Traits behind_desk(Sprite sprite) { return {.parent = &doctor_at_desk, .sprite = sprite, .depth = 5}; }

// The vision takes him away, and he does not come back to his desk.
PoseRecord desk_pose(std::vector<Beat> beats, std::vector<PoseRecord::ImageCue> on_reaching = {}) {
    // Every pose made by desk_pose carries this check, so he goes whichever one he is in when the
    // world turns.
    const auto leave_when_insane = [](Figure& doctor) {
        if (is_insane()) doctor.remove();
    };
    return {.scale = 0.95,
            .beats = std::move(beats),
            .on_reaching = std::move(on_reaching),
            .each_frame = leave_when_insane};
}

// Two timers set each other in turn, so one is pending at a time. The line comes at 120, goes at
// 318 and is back at 719, a round of 599.
class Reminder : public Instance {
    enum Timer { speak, fall_silent };

    void created() override { set_timer(speak, 120); }

    void on_timer(int timer) override {
        if (timer == speak) {
            obj_intro_docdialog(24).say();
            set_timer(fall_silent, 198);
        } else {
            obj_intro_docdialog.remove_all();
            set_timer(speak, 401);
        }
    }
};

const Object<Reminder> reminder{"doc_parent"};

}  // namespace

// Other files create the reminder through this reference and need not know the class Reminder.
const Type& doc_parent = reminder;

const Object<Figure> doctor_at_desk{"doctor_at_desk", {.abstract = true}};

// clang-format off
const Person obj_doc_blink{"obj_doc_blink",
    desk_pose({forward(2), show(4), rest({60, 90}), show(0), again()}),
    behind_desk("spr_doc_blink"_sprite)};

const Person obj_doc_writes{"obj_doc_writes",
    desk_pose({forward(2), backward(2), become(obj_doc_blink)}, {{6, sound("snd_ch1_writing"_sound)}}),
    behind_desk("spr_doc_writes"_sprite)};

const Person obj_doc_talk{"obj_doc_talk",
    desk_pose({forward(3), backward(3, 4), become(obj_doc_blink)}),
    behind_desk("spr_doc_talk"_sprite)};
// clang-format on

// The nurse

namespace {

constexpr Point nurses_place{544, 272};

Traits by_the_door(Sprite sprite) { return {.parent = &office_nurse, .sprite = sprite, .depth = 8}; }

// Something else comes in with her, and the letter is taken away.
void enter(Figure& /*nurse*/) {
    "m_asylum"_sound.fade_to(0, 2000);
    play_effect("snd_ch1_opendoor"_sound);
    loop_effect("snd_gorrowBg"_sound);
    global.insanemode = world_mode::suspended;
    global.graceletter = grace_letter::confiscated;
    // The save comes after the world mode and the letter have been changed, so it is made with
    // both already set.
    scrSave();
}

void set_off(Figure& nurse) {
    intro_office::nurse_sets_off();
    play_effect("snd_nursestep"_sound);
    // The heading is taken once, from where she stands now, and is not corrected on the way.
    nurse.direction = heading(nurse.position(), nurses_place);
    nurse.speed = 1;
}

// The tolerance goes with her speed of 1: from 3.4 away she passes 2.4 and 1.4 and stops at 0.4. A
// speed above 2 could carry her over the spot, and the walk would then have no end.
bool has_arrived(Figure& nurse) { return distance(nurse.position(), nurses_place) <= 1; }

// Creating doc_parent here starts the reminder's first wait of 120 while the nurse is still
// holding out her hand. The pill has a fixed place in the room, not one measured from her.
void bring_out_pill(Figure& /*nurse*/) {
    doc_parent.create();
    obj_nursepill.create({515, 174});
}

// Runs as the last beat of obj_nursegive, so the pill is already there when Vael is free to walk.
void wait_for_vael(Figure& /*nurse*/) {
    global.hideall = 0;
    intro_office::allow_walking(true);
}

}  // namespace

const Object<Figure> office_nurse{"office_nurse", {.abstract = true}};

// clang-format off
const Person obj_nursewalk{"obj_nursewalk", {
    .beats = {act(enter), show(6), rest(30), act(set_off), cycle(0.5), until(has_arrived), become(obj_nursepose)},
}, by_the_door("spr_nursewalk"_sprite)};

const Person obj_nursepose{"obj_nursepose", {}, by_the_door("spr_nursepose"_sprite)};

const Person obj_offnursetalk{"obj_offnursetalk", {
    .beats = {forward(2), become(obj_nursepose)},
}, by_the_door("spr_offnursetalk"_sprite)};

// She is only hidden while the world is insane and shows again once it is not, unlike the doctor,
// who is removed.
const Person obj_nursegive{"obj_nursegive", {
    .beats = {act(bring_out_pill), forward(1), act(wait_for_vael)},
    .each_frame = [](Figure& nurse) { nurse.visible = !is_insane(); },
}, by_the_door("spr_nursegive"_sprite)};
// clang-format on

}  // namespace vael
