/*
 * Holds the blood, the writings and other dressing whose look depends on the world mode. Many of
 * the pictures are Stains, which read their behaviour from a Marks record and hang under
 * insane_overlay, to be brought out and put away from outside. Others stay in place through both
 * worlds and carry an InsaneFade, which works their alpha by the world mode. Beside these, a frame
 * stamp records when a press could last turn the world, and other_world_at_hand reads it.
 */
#include "core/dressing.h"

#include <cstdint>

#include "core/layers.h"
#include "core/story.h"
#include "engine/engine.h"
#include "engine/world.h"

namespace vael {

const Object<> insane_overlay{"insane_overlay", {.abstract = true}};
const Object<> seeping_overlay{"seeping_overlay", {.parent = &insane_overlay, .abstract = true}};

namespace {
// With -2 the difference is 2 in frame 0, too old to count; -1 would pass for an offer there.
std::int64_t offered_in = -2;  // the last frame in which a press could turn the world
}  // namespace

void offer_other_world() { offered_in = world().frame(); }

void forget_other_world() { offered_in = -2; }

// An offer made in frame 100 holds in 100 and 101 and has lapsed in 102, so whoever makes it must
// repeat it to keep it up.
bool other_world_at_hand() {
    return global.insanemode == world_mode::switching || world().frame() - offered_in <= 1;
}

Traits Stain::traits() { return {.depth = layer::stain}; }

void Stain::created() {
    // A stain without a fade keeps its alpha, as a rise of 0 would not bring it back.
    if (record().fade_in > 0) alpha = 0;
    if (record().words) frame = language_frame(global.language);
}

void Stain::step() {
    rise(alpha, record().fade_in);
    // Effect::step isn't called, so destroy has to be tested here for request_removal to work on
    // stains.
    if (destroy || (record().gone_when_sane && is_sane())) remove();
}

// About 50, 25 or 2 steps to full alpha.
InsaneFade::InsaneFade() : pace_(choose({0.02, 0.04, 0.6})) {}

void InsaneFade::step(Real& alpha) {
    // Runs before the flag is set, so the fade starts one step after the world is first found
    // insane. Only sanity clears the flag: a mode that is neither lets the fade go on.
    if (showing_) rise(alpha, pace_);
    if (is_insane()) showing_ = true;
    if (is_sane()) {
        showing_ = false;
        alpha = 0;
    }
}

void RoomBlood::created() {
    // The place comes from the sprite, whatever point the room gave.
    move_to(sprite.home());
    if (global.chapter < 4) alpha = 0.7;
}

// Minds the world mode itself.
class ShyWriting : public Instance {
public:
    static Traits traits() { return {.depth = layer::stain}; }

    void created() override {
        alpha = 0;
        frame = language_frame(global.language);
    }
    void step() override { fade_.step(alpha); }

private:
    InsaneFade fade_;
};

Traits Dripping::traits() { return {.depth = layer::crawler}; }

void Dripping::created() { set_timer(next_frame, record().first_wait); }

// next_frame turns the picture every 2 frames up to the last, and again starts over from frame 0.
// With a sprite of four frames, obj_pileoblod would show 1 and 2, then have 3 replaced by 0 in the
// same call and rest on 0 for 30 or 60; obj_deadfoxblod would rest on 3.
void Dripping::on_timer(int number) {
    frame = number == again ? 0 : frame + 1;
    if (!on_last_frame()) return set_timer(next_frame, 2);
    has_dripped_ = true;
    if (!record().pauses_on_last_frame) frame = 0;
    set_timer(again, choose(record().pauses));
}

void Dripping::draw() {
    draw_self();
    // Drawn after the animation, so it lies on top.
    if (has_dripped_) draw_sprite(record().puddle, 0, position());
}

namespace {

// Begins to run after two seconds, once.
class Trickle : public Stain {
public:
    void created() override {
        Stain::created();
        set_timer(0, 60);
    }

    void on_timer(int /*number*/) override {
        // No timer is set after the last frame, so the trickle stays on it.
        if (on_last_frame()) return;
        frame += 1;
        set_timer(0, 3);
    }
};

struct Pace {
    double per_frame;
};

class ShyStain : public Member<Pace> {
public:
    static Traits traits() { return {.depth = layer::stain}; }
    void created() override {
        alpha = 0;
        // The record sets the pace, so the fade made with pace 0 is replaced before the first
        // step.
        fade_ = InsaneFade{record().per_frame};
    }
    void step() override { fade_.step(alpha); }

private:
    InsaneFade fade_{0};
};

class Loudspeaker : public Instance {
public:
    // The reverse of the stains, and without a fade.
    void step() override { alpha = is_insane() ? 0 : 1; }
};

Traits overlay(Sprite stock) { return {.parent = &insane_overlay, .sprite = stock}; }
// Still descends from insane_overlay, through the parent of seeping_overlay.
Traits seeping(Sprite stock) { return {.parent = &seeping_overlay, .sprite = stock}; }

constexpr Marks plain;
constexpr Marks fading{.fade_in = 0.1};
constexpr Marks fading_words{.fade_in = 0.1, .words = true};
// Takes itself away in the sane world, through Stain::step.
constexpr Marks fleeting{.fade_in = 0.1, .gone_when_sane = true};

const Sprite splash = "spr_wallstain"_sprite;
const Sprite handprint = "spr_wallstain_hand"_sprite;
const Sprite runs = "spr_wallstain_runs"_sprite;
const Sprite puddle = "spr_floorblood"_sprite;
const Sprite trail = "spr_floorblood_trail"_sprite;

const Family<Stain> obj_in_floorblood{"obj_in_floorblood", plain, overlay(puddle)};
const Family<Stain> obj_floorblood2{"obj_floorblood2", plain, overlay(trail)};
const Family<Stain> obj_floorblood3{"obj_floorblood3", plain, overlay(puddle)};
const Family<Stain> obj_floorblood4{"obj_floorblood4", plain, overlay(trail)};
const Family<Stain> obj_floorblood5{"obj_floorblood5", plain, overlay(puddle)};
const Family<Stain> obj_in_leftcorner{"obj_in_leftcorner", plain, overlay("spr_cornerblood"_sprite)};
const Family<Stain> obj_in_rightcorner{"obj_in_rightcorner", plain, overlay("spr_cornerblood"_sprite)};
const Family<Stain> obj_in_bloodstain{"obj_in_bloodstain", plain, overlay(splash)};
const Family<Stain> obj_in_wallstain{"obj_in_wallstain", fading, seeping(splash)};
const Family<Stain> obj_wallstain2{"obj_wallstain2", fading, seeping(handprint)};
const Family<Stain> obj_wallstain3{"obj_wallstain3", plain, overlay(runs)};
const Family<Stain> obj_wallstain4{"obj_wallstain4", fading, seeping(runs)};
const Family<Stain> obj_wallstain5{"obj_wallstain5", fading, seeping(splash)};
const Family<Stain> obj_wallstain6{"obj_wallstain6", fading, seeping(handprint)};
const Family<Stain> obj_wallblod1{"obj_wallblod1", plain, overlay(splash)};
const Family<Stain> obj_wallblod2{"obj_wallblod2", fleeting, overlay(runs)};
const Family<Stain> obj_wallblod3{"obj_wallblod3", plain, overlay(handprint)};
const Family<Stain> obj_wallblod4{"obj_wallblod4", plain, overlay(runs)};
const Family<Trickle> obj_dropblod{"obj_dropblod", fleeting, seeping("spr_dropblod"_sprite)};

const Family<Stain> obj_in_momdad{"obj_in_momdad", fading_words, seeping("spr_in_momdad"_sprite)};
const Family<Stain> obj_in_watchstep{"obj_in_watchstep", fading_words, seeping("spr_in_watchstep"_sprite)};
const Family<Stain> obj_in_pain{"obj_in_pain", fading_words, seeping("spr_in_pain"_sprite)};
const Family<Stain> obj_in_theydead{"obj_in_theydead", fading_words, seeping("spr_in_theydead"_sprite)};
const Family<Stain> obj_dadywasnot{"obj_dadywasnot", {.words = true}, overlay("spr_dadywasnot"_sprite)};
// Slow: about 100 steps to full alpha, against ten for the `fading` marks.
const Family<Stain> obj_reachthekey{"obj_reachthekey",
                                    {.fade_in = 0.01, .words = true, .gone_when_sane = true},
                                    overlay("spr_reachthekey"_sprite)};

// This and obj_chatt don't hang under insane_overlay: their own InsaneFade shows and hides them,
// here in about 5 steps, there in about 50.
const Family<ShyStain> obj_golv_blood1{"obj_golv_blood1", {0.2}, {.sprite = puddle}};
const Family<ShyStain> obj_chatt{"obj_chatt", {0.02}, {.sprite = "spr_chatt"_sprite}};  // mouths in the wall
const Object<Loudspeaker> obj_ch1mega{"obj_ch1mega", {.sprite = "spr_ch1mega"_sprite}};

}  // namespace

const Object<RoomBlood> obj_blood{
    "obj_blood", {.parent = &insane_overlay, .sprite = "spr_blood"_sprite, .depth = layer::blood}};
const Object<ShyWriting> obj_tohappiness{"obj_tohappiness", {.sprite = "spr_tohappiness"_sprite}};
const Family<Stain> obj_hanginalvor{"obj_hanginalvor", fading, {.sprite = "spr_hanginalvor"_sprite}};
const Family<Stain> obj_liesinbox{"obj_liesinbox", {.words = true}, {.sprite = "spr_liesinbox"_sprite}};
const Family<Stain> obj_nohomegirl{"obj_nohomegirl", fading_words, {.sprite = "spr_nohomegirl"_sprite}};

const Family<Dripping> obj_pileoblod{
    "obj_pileoblod", {.first_wait = 2, .pauses = {30, 60}}, {.sprite = "spr_pileoblod"_sprite}};
const Family<Dripping> obj_deadfoxblod{"obj_deadfoxblod",
                                       {.first_wait = 30,
                                        .pauses = {15, 30, 60},
                                        .pauses_on_last_frame = true,
                                        .puddle = "spr_deadfoxblod2"_sprite},
                                       {.sprite = "spr_deadfoxblod"_sprite}};

}  // namespace vael
