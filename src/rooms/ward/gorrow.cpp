// Gorrow comes through the wall of Phil's room: frost and fog, the hole, his two lines, and Vael's tears.

#include "core/ambience.h"
#include "core/fog.h"
#include "core/lamps.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/shakes.h"
#include "core/story.h"
#include "engine/engine.h"
#include "player/forms.h"
#include "rooms/ward/deerroom.h"
#include "text/message_line.h"

namespace vael {
namespace {

using namespace beat;

constexpr Point hole_place{0, 32};

// Declared ahead because the figures name one another in their beats and helpers, often before the
// one named is defined.
extern const Person obj_holeopen, obj_holeloop, obj_holeclose;
extern const Person obj_gorrow_kommerut, obj_gorrow1, obj_gorrow2, obj_gorrow3, obj_gorrowivag;
extern const HeroineForm obj_vael_gorrow_cry, obj_vael_gorrow_sad, obj_vael_gorrow_roid;

// Starts the scene, and knows how far it has got.
class Haunting : public Instance {
public:
    enum class Action { idle, apparition, aftermath };
    Action action = Action::idle;

    // The chill comes after 5 steps and sets the breach 90 steps later, so the wall breaks about
    // 95 steps after the start.
    void begin() {
        action = Action::apparition;
        face(Facing::left);
        set_timer(chill, 5);
    }

    // With just two timers, whatever is not the chill is the breach. A third would need a test of
    // its own here.
    void on_timer(int number) override { number == chill ? chill_the_room() : break_the_wall(); }

    void step() override {
        if (action != Action::apparition) return;
        obj_lampinglight.each([](LampLight& lamp) {
            lamp.flicker = LampLight::Flicker::steady;
            // Picked anew for each lamp in every step, so they tremble out of time with one
            // another. The lamp's own flicker is held steady so that it does not write over this.
            lamp.alpha = choose({0.95, 0.85, 0.8});
        });
    }

private:
    enum Timer { chill, breach };

    void chill_the_room() {
        play_effect("snd_redsw1"_sound);
        fill_with_fog();
        "m_asylum"_sound.fade_to(0, 1000);
        set_timer(breach, 90);
    }

    // From here the figures drive the scene themselves: the opening hole brings in Gorrow, and he
    // closes it when he withdraws.
    static void break_the_wall() {
        obj_ice.create();
        obj_holeopen.create(hole_place);
        obj_twinbrate.create();
        request_pose(Pose::scared);
    }
};

const Object<Haunting> obj_gorrowpow{"obj_gorrowpow"};

void vanish_at_first(Figure& figure) { figure.alpha = 0; }
// Starts from the 0 that vanish_at_first has set, so full alpha takes about 10 steps.
void fade_in(Figure& figure) { rise(figure.alpha, 0.1); }

// Leaves the figure alone until the given image, then takes 0.2 a step: from full alpha it is
// invisible after about 5 steps.
FigureAction fade_out_from(int image) {
    return [image](Figure& figure) {
        if (figure.frame >= image) figure.alpha -= 0.2;
    };
}

// The hole

void hold_the_world(Figure& /*hole*/) {
    play_effect("snd_explosion"_sound);
    // Neither sane nor insane for as long as the hole is there; give_the_room_back ends this.
    // Things that wait for a settled world, such as the ward's door, hold still meanwhile.
    global.insanemode = world_mode::switching;
}

// Called when the opening hole reaches image 4, so he appears while it is still growing, at the
// hole's own position.
void let_him_through(Figure& hole) { obj_gorrow_kommerut.create(hole.position()); }

void give_the_room_back(Figure& /*hole*/) {
    global.insanemode = world_mode::sane;
    lift_fog();
    request_removal(obj_twinbrate);
    obj_madboypoint.change_all_into(obj_madboypointrev);
    // Not idle yet: the screen must stay with the scene while Vael cries and thinks. That falls to
    // carry_on.
    obj_gorrowpow.set(&Haunting::action, Haunting::Action::aftermath);
    heroine.change_all_into(obj_vael_gorrow_cry);
}

// Gorrow

void rumble(Figure& /*gorrow*/) {
    play_effect("snd_gorrowBang"_sound);
    loop_effect("snd_gorrowBg"_sound);
    start_insane_ambience();
}

// Says a line of the insane world, and leaves it time to sink in.
std::vector<Beat> speech(int row, Beat afterwards) {
    constexpr int line_frames = 150;
    constexpr int speech_frames = 170;
    constexpr int pace = 5;
    // A long line keeps the line longer, and him with it.
    const Beat wait_out = [](Figure& gorrow, int call) {
        // The images have already taken pace steps each, so only the rest of the 170 is waited.
        // With a last frame of 9, ten images take 50 steps and 120 remain. Later calls wait one
        // step at a time while the line is still up, and 0 ends the beat.
        if (call == 0) return speech_frames - pace * (gorrow.sprite.last_frame() + 1);
        return global.redrumtext > 0 ? 1 : 0;
    };
    return {act([row](Figure&) { show_insane_line(row, line_frames); }), forward(pace), wait_out,
            std::move(afterwards)};
}

// Called as he starts to withdraw, so the hole closes alongside him and not after him.
void close_the_hole(Figure& /*gorrow*/) { obj_holeloop.change_all_into(obj_holeclose); }

void fall_silent(Figure& /*gorrow*/) {
    play_effect("snd_explosion"_sound);
    "snd_gorrowBg"_sound.stop();
    remove_tremor_bars();
    obj_bluemood.remove_all();
}

// The cold that he brings dims everything but him and his hole.
Traits as_hole(Sprite sprite) { return {.sprite = sprite, .depth = layer::tint - 1}; }
Traits as_gorrow(Sprite sprite) { return {.sprite = sprite, .depth = layer::tint - 2}; }

// clang-format off
const Person obj_holeopen{"obj_holeopen", {
    .beats = {act(vanish_at_first), act(hold_the_world), forward(2), become(obj_holeloop)},
    .on_reaching = {{4, let_him_through}}, .each_frame = fade_in,
}, as_hole("spr_holeopen"_sprite)};
// Has no end of its own. It goes round until close_the_hole turns it into the closing one.
const Person obj_holeloop{"obj_holeloop", {.beats = {cycle(0.5)}}, as_hole("spr_holeloop"_sprite)};
// The room is given back by the hole and not by Gorrow, so the world turns sane and Vael's part
// begins only after the last image of the closing.
const Person obj_holeclose{"obj_holeclose", {
    .beats = {rest(2), forward(2), act(give_the_room_back), vanish()}, .each_frame = fade_out_from(2),
}, as_hole("spr_holeclose"_sprite)};

// He wades out, bows, speaks twice and withdraws.
const Person obj_gorrow_kommerut{"obj_gorrow_kommerut", {
    .beats = {act(vanish_at_first), act(rumble), forward(2), become(obj_gorrow1)}, .each_frame = fade_in,
}, as_gorrow("spr_gorrow_kommerut"_sprite)};
const Person obj_gorrow1{"obj_gorrow1",
    {.beats = {forward(5), become(obj_gorrow2)}}, as_gorrow("spr_gorrow1"_sprite)};
const Person obj_gorrow2{"obj_gorrow2",
    {.beats = speech(1, become(obj_gorrow3))}, as_gorrow("spr_gorrow2"_sprite)};
const Person obj_gorrow3{"obj_gorrow3",
    {.beats = speech(2, become(obj_gorrowivag))}, as_gorrow("spr_gorrow3"_sprite)};
const Person obj_gorrowivag{"obj_gorrowivag", {
    .beats = {act(close_the_hole), forward(2), act(fall_silent), vanish()}, .each_frame = fade_out_from(4),
}, as_gorrow("spr_gorrowivag"_sprite)};
// clang-format on

// Vael, afterwards. Each of her three thoughts waits for a press.

enum Stage { moving, awaiting_press, pressed };
enum Timer { next_image, think, pause };

void stand_still(Heroine& vael) {
    vael.halt();
    vael.set_timer(next_image, 2);
    global.stoppedmoving = 1;
}

// She sinks into her hands and stays there; the press lets her come up again.
FormScript crying() {
    constexpr int pace = 3;
    return {.created =
                [](Heroine& vael) {
                    stand_still(vael);
                    vael.set_timer(think, 30);
                    vael.set_timer(pause, 60);
                },
            .timer =
                [](Heroine& vael, int timer) {
                    if (timer == think) return show_closeup_thought(3);
                    if (timer == pause) {
                        vael.stage = awaiting_press;
                        // Without this the images would run on under the pause and she would
                        // change form with no press at all.
                        vael.cancel_timer(next_image);
                    } else if (!vael.next_image(next_image, pace)) {
                        vael.change_into(obj_vael_gorrow_sad);
                    }
                },
            .press =
                [](Heroine& vael) {
                    if (vael.stage != awaiting_press) return;
                    vael.stage = pressed;
                    vael.set_timer(next_image, pace);
                }};
}

// Shows the thought at once but takes no press until the images have run out, so a hasty click
// cannot skip her movement. The handler is copied into the script, which outlives this call.
FormScript thinking(int row, const FormScript::Handler& on_press) {
    return {.created =
                [row](Heroine& vael) {
                    stand_still(vael);
                    show_closeup_thought(row);
                },
            .timer =
                [](Heroine& vael, int /*timer*/) {
                    if (!vael.next_image(next_image, 2)) vael.stage = awaiting_press;
                },
            .press =
                [on_press](Heroine& vael) {
                    if (vael.stage == awaiting_press) on_press(vael);
                }};
}

void take_heart(Heroine& vael) { vael.change_into(obj_vael_gorrow_roid); }

// The end of the whole scene. Going idle lets the room's controller give up the screen, and
// introswitch at 0 lets Phil be spoken to.
void carry_on(Heroine& vael) {
    vael.change_into(obj_player);
    global.introswitch = 0;
    obj_gorrowpow.set(&Haunting::action, Haunting::Action::idle);
}

const HeroineForm obj_vael_gorrow_cry{
    "obj_vael_gorrow_cry", crying(), {.sprite = "spr_vael_gorrow_cry"_sprite}};
const HeroineForm obj_vael_gorrow_sad{
    "obj_vael_gorrow_sad", thinking(4, take_heart), {.sprite = "spr_vael_gorrow_sad"_sprite}};
const HeroineForm obj_vael_gorrow_roid{
    "obj_vael_gorrow_roid", thinking(5, carry_on), {.sprite = "spr_vael_gorrow_roid"_sprite}};

}  // namespace

void summon_gorrow() { obj_gorrowpow.create().begin(); }

// The aftermath counts as well, so the room stays taken after Gorrow has gone, until Vael's last
// thought has been pressed away.
bool gorrow_has_the_room() { return obj_gorrowpow.get(&Haunting::action) != Haunting::Action::idle; }

}  // namespace vael
