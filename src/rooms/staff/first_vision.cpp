// The first pill: she swallows it and feels ill, the office turns, something looks in at her, and she faints.

#include "core/ambience.h"
#include "core/dressing.h"
#include "core/music.h"
#include "core/shakes.h"
#include "core/story.h"
#include "core/tints.h"
#include "engine/engine.h"
#include "player/forms.h"
#include "rooms/staff/intro_office.h"

namespace vael {

using namespace beat;

namespace {

// Plays the scene as a chain in which one link starts the next, first through the heroine's
// changes of form and then through the carcasses. Swallowing the pill leads into feeling ill,
// whose last timer calls `turn_the_world`. The last carcass brings the apparition and sets the
// timer for the faint, and the faint calls `end_vision` partway through its images. The links
// share `global.insanemode` and sounds that one of them starts and a later one stops.
constexpr int pace = 2;  // frames an image

// The apparition fades in, and sways until it is removed.
const Person obj_firstumbraever{"obj_firstumbraever",
                                {.at = Point{16, -140},
                                 .beats = {forward(3), backward(3), again()},
                                 .each_frame = [](Figure& apparition) { rise(apparition.alpha, 0.02, 0.8); }},
                                {.sprite = "spr_firstumbraever"_sprite, .depth = 0}};

// Declared ahead because the links form a circle: the carcasses start the faint, the faint calls
// this, and this removes the carcasses.
void end_vision();

// The cues are tested only when a new image has come up, so each plays once although an image
// lasts two frames. The sane world is back at image 11, and the sound of her fall follows three
// images later, 3 x 2 = 6 frames.
void fall(Heroine& vael, int timer) {
    constexpr int eyes_closed = 11;
    constexpr int on_the_floor = 14;
    if (!vael.next_image(timer, pace)) return;
    if (vael.frame == eyes_closed) end_vision();
    if (vael.frame == on_the_floor) play_effect("snd_ch1_vaelfaint"_sound);
}

// She stands for 30 frames before `fall` gets its first timer. The music stopped here is started
// again by `end_vision`.
void sway(Heroine& vael) {
    vael.halt();
    vael.set_timer(0, 30);
    "m_asylum"_sound.stop();
}

const HeroineForm obj_introvael_faint{
    "obj_introvael_faint", {.created = sway, .timer = fall}, {.sprite = "spr_introvael_faint"_sprite}};

// Carcasses drop on their chains, one by one. The apparition comes with the last.
class Meat : public Figure {
public:
    static constexpr int faint_timer = 0;

    void on_timer(int timer) override {
        if (timer == faint_timer) heroine.change_all_into(obj_introvael_faint);
        Figure::on_timer(timer);
    }
};

// The apparition starts invisible and gains 0.02 a frame up to 0.8, which takes 0.8 / 0.02 = 40
// frames, so it is at its strongest just as she faints. The timer is the carcasses' own: they have
// to stay in the room until it runs out.
void show_apparition(Figure& meat) {
    obj_firstumbraever.create().alpha = 0;
    play_effect("snd_whis6"_sound);
    meat.set_timer(Meat::faint_timer, 40);
}

const FigureAction thud = sound("snd_deerheadoff"_sound);

// The numbers are images, at two frames each: from the first thud at 6 to the second at 15 is 9 x
// 2 = 18 frames. Image 31 has two actions, the last thud and the apparition.
const Family<Meat> obj_intromeat{
    "obj_intromeat",
    {.beats = {act(sound("snd_twinscream"_sound)), rest(1), forward(pace)},
     .on_reaching = {{6, thud}, {15, thud}, {27, thud}, {31, thud}, {31, show_apparition}}},
    {.sprite = "spr_intromeat"_sprite, .depth = 1}};

// The counterpart of `turn_the_world`: a loop or effect added there needs its end here, or it runs
// on into the sane office.
void end_vision() {
    for (const Sound noise : {"snd_gorrowBg"_sound, "snd_twinquake"_sound, "snd_redsw2"_sound}) noise.stop();
    play_effect("snd_explosion"_sound);
    loop_effect("snd_bgredrum1"_sound);
    start_music("m_asylum"_sound, 1000);

    obj_firstumbraever.remove_all();
    obj_intromeat.remove_all();
    global.insanemode = world_mode::sane;
    obj_docpose.create();
    stop_tremor();
    request_removal(obj_redeffect);
    request_removal(obj_redeffect2);
    flash_once();
}

void turn_the_world(Heroine& vael) {
    vael.change_into(obj_vael_scared);
    global.insanemode = world_mode::insane;
    flash_with_tremor();
    obj_vibrate.set(&Tremor::shake, Tremor::Phase::shaking);
    intro_office::start_vision(20);
    play_effect("snd_redrumbang"_sound);
    play_effect("snd_explosion"_sound);
    loop_effect("snd_redsw2"_sound);
    start_insane_ambience();
}

enum Sickness { next_image, complain, hear_it_coming, see_it };

void turn_pale(Heroine& vael) {
    constexpr double scale = 0.9;
    vael.halt();
    // Only the size changes: the sign of `scale_x` is the way she faces, so -1 becomes -0.9 and
    // not 0.9.
    vael.scale_x = std::copysign(scale, vael.scale_x);
    vael.scale_y = scale;
    vael.set_timer(next_image, pace);
}

void feel_worse(Heroine& vael, int timer) {
    switch (timer) {
    case next_image:
        if (!vael.next_image(next_image, pace)) vael.set_timer(complain, 120);
        return;
    case complain:
        obj_intro_vaeldialog(23).say();
        // The world turns in four seconds: its blood is made ready meanwhile.
        insane_overlay.expect_pictures();
        doctor_at_desk.change_all_into(obj_doc_writes);
        // Both timers run from this moment, so the sound comes 120 - 70 = 50 frames before the
        // world turns.
        vael.set_timer(hear_it_coming, 70);
        return vael.set_timer(see_it, 120);
    case hear_it_coming: return play_effect("snd_redruminvert"_sound);
    default: return turn_the_world(vael);
    }
}

void swallow(Heroine& vael) {
    vael.halt();
    vael.set_timer(0, pace);
    play_effect("snd_theredpill"_sound);
}

void keep_swallowing(Heroine& vael, int timer) {
    if (!vael.next_image(timer, pace)) vael.change_into(obj_introvael_feelbad);
}

}  // namespace

const HeroineForm obj_introvael_pills{"obj_introvael_pills",
                                      {.created = swallow, .timer = keep_swallowing},
                                      {.sprite = "spr_introvael_pills"_sprite}};

const HeroineForm obj_introvael_feelbad{"obj_introvael_feelbad",
                                        {.created = turn_pale, .timer = feel_worse},
                                        {.sprite = "spr_introvael_feelbad"_sprite}};

// `obj_intromeat` is local to this file, and this reference lets others create it. Doing so sets
// off the rest by itself, from the scream to the faint.
const Type& first_vision = obj_intromeat;

// The doctor bends over her.
const Person obj_docpose{"obj_docpose",
                         {.at = Point{458, 158},
                          .scale = 0.72,
                          .beats = {rest(13), forward(pace)},
                          .on_reaching = {{8, [](Figure&) { obj_intro_docdialog(26).say(); }}}},
                         {.sprite = "spr_docpose"_sprite, .depth = 3}};

}  // namespace vael
