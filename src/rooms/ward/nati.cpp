/*
 * Plays Nati's part in both worlds, as poses that turn into one another and as close-ups that
 * carry her story on. Showing her wrist opens a picture; closing it saves the stage and starts her
 * plea. A plaster used on her then opens the next picture, her thanks follow, and the landing
 * crayon ends the scene and saves again. The stage in global.nati decides what a click brings, and
 * global.hideall is held at 1 while a scene runs. In the insane world a red form replaces the
 * drawing girl, and furnish(), called every frame, keeps the rest in step.
 */
#include "rooms/ward/nati.h"

#include "conversations/nati.h"
#include "core/effect.h"
#include "core/items.h"
#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/room.h"
#include "hud/apparition.h"
#include "hud/marker.h"
#include "rooms/closeup.h"

namespace vael {
namespace {

constexpr Point beside_nati{512, 352};
constexpr int nati_id = 1;
constexpr int nati_label = 77;

// Between the two rows, which is where Vael stands to talk, the drawing order stays as it was.
bool vael_passes_in_front() { return heroine_spot().y > 353; }
bool vael_passes_behind() { return heroine_spot().y < 336; }

// Worked through: with Vael at y 360 the thing gets depth_behind_her. When she steps up to
// beside_nati, y 352, neither test holds and it keeps that depth. At y 330 it gets -3.
void sort_with_vael(Instance& thing, int depth_behind_her) {
    if (vael_passes_in_front()) thing.depth = depth_behind_her;
    if (vael_passes_behind()) thing.depth = -3;
}

// Her poses

class Girl : public Figure {
public:
    bool back = false;  // She may take her arm back.

    void created() override {
        // Cleared so that no pose starts with leave to take the arm back left over from an earlier
        // showing. The drawing sound is stopped too; scratch_away() starts it again once she
        // draws.
        back = false;
        "snd_drawonfloor"_sound.stop();
        Figure::created();
    }

    void step() override {
        Figure::step();
        sort_with_vael(*this, 2);
    }

    // Needed when replace() takes her away in the middle of drawing, as no further pose follows to
    // silence the sound.
    void removed() override { "snd_drawonfloor"_sound.stop(); }
};

using GirlPose = Family<Girl>;

// The three parents sort her poses by what may happen to them. girl reaches any pose,
// at_her_drawing holds those that can turn red, and in_a_talk those that start_talking() leaves
// alone. obj_nati_smile hangs from girl directly and so is in neither group.
const Object<Girl> girl{"nati_parent", {.abstract = true}};
const Object<Girl> at_her_drawing{"nati_drawing", {.parent = &girl, .abstract = true}};
const Object<Girl> in_a_talk{"nati_talking", {.parent = &girl, .abstract = true}};

// Declared early because the drawing poses form a ring, and obj_nati_backtodraw has to name the
// one that comes after it.
extern const GirlPose obj_nati_drawhappy;

// The close-ups

// A still picture that a press anywhere ends, once it has been looked at for a while.
struct Moment {
    Sound sound;
    int least_frames;
    // With 0.1 the picture takes ten frames to appear; with 1 it is there after a single step.
    double fade_in;  // Alpha a frame.
    void (*closed)();
};

class QuietCloseUp : public Member<Moment, CloseUp> {
public:
    void created() override {
        CloseUp::created();
        move_to(room_centre());
        alpha = 0;
        end_marker();
        play_effect(record().sound);
        set_timer(looking, record().least_frames);
    }

    void step() override {
        CloseUp::step();
        rise(alpha, record().fade_in);
    }

    void press_anywhere() override {
        // The timer has no other task than to be asked here whether it still runs. Presses in the
        // first 30 frames of the wrist, or 60 of the plaster, are ignored, so a hasty click cannot
        // skip the picture.
        if (timer_armed(looking)) return;
        close();
        // Set after close() and before the callback, so that the callback starts with the lock
        // held, whatever closing did to it.
        global.hideall = 1;  // The scene goes on.
        record().closed();
    }

private:
    static constexpr int looking = 0;
};

// After the wrist she is silent for a second, takes her arm back, and asks.
class Plea : public Instance {
    enum Timer { take_arm_back, ask };

    void created() override { set_timer(take_arm_back, 30); }

    void on_timer(int number) override {
        global.hideall = 1;
        // obj_nati_show is waiting for this flag in until(she_has_looked). Without it she would
        // hold her arm out for good.
        if (number == take_arm_back) {
            girl.set(&Girl::back, true);
            // The question comes 40 frames after the close-up is shut: 30 of silence and 10 for
            // the arm.
            set_timer(ask, 10);
        } else {
            obj_nati_speak(nati_opening::plea).counting_from(60).say();
            remove();
        }
    }
};

const Object<Plea> coming_plea{"nati_plea"};

void wrist_seen() {
    // Saved before the plea is heard. Whoever quits now loses nothing, because greet() and
    // reach_for_crayons() repeat the plea at this stage.
    global.nati = nati_stage::wrist_shown;
    scrSave();
    coming_plea.create();
}

void plaster_is_on() { obj_nati_speak(nati_opening::thanks).say(); }

// End of the plaster scene. The lock is released, and stage and crayon are set together before one
// save, so the save holds both or neither.
void crayon_received() {
    global.hideall = 0;
    global.nati = nati_stage::plaster_given;
    global.crayonspicked = pickup_flag::taken;
    scrSave();
}

// clang-format off
const Family<QuietCloseUp> obj_bigwristhand{"obj_bigwristhand",
    {.sound = "snd_ch1_halvekup"_sound, .least_frames = 30, .fade_in = 0.1, .closed = wrist_seen},
    {.sprite = "spr_bigwristhand"_sprite}};

const Family<QuietCloseUp> obj_natiplaster{"obj_natiplaster",
    {.sound = "snd_pickupstuff"_sound, .least_frames = 60, .fade_in = 1, .closed = plaster_is_on},
    {.sprite = "spr_natiplaster"_sprite}};

// Has no flag of its own: crayon_received() sets crayonspicked along with the stage.
const PickupPicture obj_bigcrayon{"obj_bigcrayon",
    {.flag = nullptr, .sound = "snd_pickup2"_sound, .landed = crayon_received},
    {.sprite = "spr_bigcrayon"_sprite}};
// clang-format on

// Left alone she draws, sits up, judges her work and bends to it again.

using namespace beat;

constexpr int lips_shut = 9;

void scratch_away(Figure&) {
    // Called every frame of the pose, so it must not start the sound anew while it is playing.
    if (!"snd_drawonfloor"_sound.playing()) play_effect("snd_drawonfloor"_sound);
}

void let_vael_look(Figure&) { obj_bigwristhand.create(); }
bool she_has_looked(Figure&) { return girl.get(&Girl::back); }

// clang-format off
const GirlPose obj_nati_backtodraw{"obj_nati_backtodraw",
    {.beats = {forward(2), become(obj_nati_drawhappy)}},
    {.parent = &at_her_drawing, .sprite = "spr_nati_backtodraw"_sprite}};

const GirlPose obj_nati_lookpaint{"obj_nati_lookpaint",
    {.beats = {forward(2), rest({120, 150}), show(0), again_until(2, 3), rest(4), become(obj_nati_backtodraw)}},
    {.parent = &at_her_drawing, .sprite = "spr_nati_lookpaint"_sprite}};

const GirlPose obj_nati_suprised{"obj_nati_suprised",
    {.beats = {forward(2), rest({30, 40, 50}), become(obj_nati_lookpaint)}},
    {.parent = &at_her_drawing, .sprite = "spr_nati_suprised"_sprite}};

// The ring runs from here through obj_nati_suprised, obj_nati_lookpaint and obj_nati_backtodraw,
// and round again until something changes her pose.
const GirlPose obj_nati_drawhappy{"obj_nati_drawhappy",
    {.beats = {forward(2), backward(2), again_until(2, 3), forward(2), become(obj_nati_suprised)},
     .each_frame = scratch_away},
    {.parent = &at_her_drawing, .sprite = "spr_nati_drawhappy"_sprite}};

const GirlPose obj_nati_talk{"obj_nati_talk",
    {.beats = {lips(obj_nati_speak, lips_shut)}},
    {.parent = &in_a_talk, .sprite = "spr_nati_talk"_sprite}};

// For a stranger she does not even sit up.
const GirlPose obj_nati_lookup{"obj_nati_lookup",
    {.beats = {lips(obj_nati_speak, lips_shut)}},
    {.parent = &in_a_talk, .sprite = "spr_nati_lookup"_sprite}};

// The order matters: the arm comes out, the close-up is made, and the beats then stand still until
// Plea sets the flag. After that the images run backward and she talks on.
const GirlPose obj_nati_show{"obj_nati_show",
    {.beats = {forward(2), act(let_vael_look), until(she_has_looked), backward(2), become(obj_nati_talk)},
     .opens = &obj_bigwristhand},
    {.parent = &in_a_talk, .sprite = "spr_nati_show"_sprite}};

const GirlPose obj_nati_smile{"obj_nati_smile",
    {.beats = {forward(2), rest(30), become(obj_nati_backtodraw)}},
    {.parent = &girl, .sprite = "spr_nati_smile"_sprite}};
// clang-format on

// What can be clicked in the sane world

bool she_is_silent() { return !obj_nati_speak.exists(); }
bool she_waits_for_help() { return global.nati == nati_stage::wrist_shown; }
bool crayon_is_hers() { return global.crayonspicked == pickup_flag::untouched; }

void greet(HotspotInstance&) {
    global.hideall = 1;
    if (global.nati == nati_stage::not_met) {
        // obj_nati_lookup counts as in_a_talk, so start_talking() will not lift her into
        // obj_nati_talk during this first meeting.
        girl.change_all_into(obj_nati_lookup);
        obj_nati_vael(nati_opening::introduction).say();
    } else {
        obj_nati_speak(she_waits_for_help() ? nati_opening::plea : nati_opening::greeting).say();
    }
}

void reach_for_crayons(HotspotInstance&) {
    global.hideall = 1;
    // Until the plaster is on, asking for crayons brings her back to the wrist.
    obj_nati_speak(she_waits_for_help() ? nati_opening::plea : nati_opening::crayons, {280, 130}).say();
}

void put_plaster_on(HotspotInstance&) { obj_natiplaster.create(); }

// clang-format off
const Hotspot obj_naticlick{"obj_naticlick", {
    .id = nati_id, .label = nati_label, .stand = beside_nati, .facing = Facing::left,
    .world = InWorld::sane, .ready = she_is_silent,
    .lines = {{.pose = Pose::hello, .then = greet}},
    .items = {{item_bandaid, {.pose = Pose::hello, .then = put_plaster_on}, she_waits_for_help}},
    .refusals = Refusals::person,
}};

const Hotspot obj_minicrays{"obj_minicrays", {
    .id = 4, .label = 75, .label_when = crayon_is_hers, .stand = beside_nati, .facing = Facing::left,
    .world = InWorld::sane, .guard = crayon_is_hers, .ready = she_is_silent,
    .lines = {{.pose = Pose::pickup, .then = reach_for_crayons}},
}};
// clang-format on

const Object<> obj_greencraymini{"obj_greencraymini"};

// And in the insane one

class RedGirl : public HotspotInstance {
public:
    void step() override {
        HotspotInstance::step();
        frame_speed = 0.25;
        // Has no band in between, unlike sort_with_vael(): with Vael at beside_nati, y 352, this
        // already gives -6.
        depth = vael_passes_in_front() ? 1 : -6;
    }
};

// It lies on the floor in front of her, while the rest of the shadow stands behind.
const Object<> obj_natimonstertail{"obj_natimonstertail", {.sprite = "spr_natimonstertail"_sprite}};

class Shadow : public ApparitionInstance {
public:
    void step() override {
        ApparitionInstance::step();
        frame_speed = 0.5;
        sort_with_vael(*this, 3);
        // The tail copies image and alpha so that the two parts move and fade as one. The depths
        // keep the red girl between them: tail -1, girl 1, shadow 3 when Vael is in front; tail
        // -7, girl -6, shadow -3 when she is behind.
        obj_natimonstertail.each([this](Instance& tail) {
            tail.frame = frame;
            tail.alpha = alpha;
            tail.depth = vael_passes_in_front() ? -1 : -7;
        });
    }
};

// clang-format off
const Family<RedGirl> obj_rednati{"obj_rednati", {
    .id = nati_id, .label = nati_label, .stand = beside_nati, .facing = Facing::left,
    .lines = {{54, Pose::shun}, {105, Pose::sad}, {120, Pose::sad}},
}, {.sprite = "spr_rednati"_sprite}};

// The shadow covers the red girl's place, so it gives way wherever the pointer is on her.
const Family<Shadow> obj_natimonster{"obj_natimonster", {
    .id = 20, .label = 98, .stand = beside_nati, .facing = Facing::left,
    .guard = [] { return !obj_rednati.under_pointer(); }, .voice = Voice::insane,
    .lines = {{15, Pose::angry}, {16, Pose::shun}, {17, Pose::sad}},
}, {.sprite = "spr_natimonster"_sprite}};
// clang-format on

void replace(const Type& form, const Type& successor) {
    // Does nothing when there is no such form. That lets furnish() call it every frame: after the
    // first time no red girl is left to replace.
    for (Instance* old : form.all()) {
        old->remove();
        // The depth is carried over because sort_with_vael() may not set it for a while, if Vael
        // is standing in the band between.
        successor.create(old->position()).depth = old->depth;
    }
}

}  // namespace

void nati::start_talking() {
    // Talking, looking up and showing her wrist are left as they are; a change here would break
    // off the wrist scene. Drawing or smiling, she turns to talk.
    if (!in_a_talk.exists()) girl.change_all_into(obj_nati_talk);
}

void nati::smile() { girl.change_all_into(obj_nati_smile); }

void nati::show_wrist() { girl.change_all_into(obj_nati_show); }

void nati::hand_over_crayon() { obj_bigcrayon.create(); }

void nati::enter_insane_world() { replace(at_her_drawing, obj_rednati); }

void nati::furnish(bool insane) {
    // Whichever drawing pose she turned red in, she comes back at the start of the ring.
    if (!insane) replace(obj_rednati, obj_nati_drawhappy);
    obj_natimonster.set_active(insane);
    obj_natimonstertail.set_active(insane);
    obj_minicrays.set_active(!insane);
    obj_greencraymini.set(&Instance::visible, !insane);
    // For good, unlike the line above, which merely hides the crayon while the world is insane.
    if (!crayon_is_hers()) obj_greencraymini.remove_all();
}

}  // namespace vael
