/*
 * Darkens, reddens and dusts the picture by changing an alpha a little on each step. Dimmer is
 * driven by `global.focus` and writes it back once its fade is over, whereas PageDimmer obeys its
 * own `focus` and touches no global state. RedTint swings between two limits, and Grain thins out
 * to a level that it then keeps.
 */
#include "core/tints.h"

#include "core/layers.h"
#include "core/rooms.h"
#include "core/upper_layers.h"
#include "engine/dice.h"
#include "engine/engine.h"

namespace vael {
namespace {

constexpr double dimming_step = 0.05;
constexpr double dimmed = 0.7;

// The cap makes the last step land exactly on the limit. From 0 to 0.7 takes about 14 steps, and
// to the full black of the red office about 20.
void dim(Real& alpha, double limit) { alpha = std::min(alpha + dimming_step, limit); }

// A marker that shows for a second.
class Blip : public Instance {
public:
    void created() override { set_timer(0, 34); }
    void on_timer(int /*number*/) override { remove(); }
    void step() override {
        if (!Rect{0, 0, room_size().x, room_size().y}.contains(position())) remove();
    }
};

const Object<Blip> obj_superwaypoint{"obj_superwaypoint"};

}  // namespace

class Dimmer : public Wash {
public:
    void created() override {
        colour = black;
        alpha = 0;
    }

    void step() override {
        if (global.focus == focus_state::open) dim(alpha, global.lastroom == rooms::Redoffice ? 1 : dimmed);
        if (global.focus == focus_state::closing) lift();
    }

private:
    // The press that closed the close-up must not reach the room behind it.
    void lift() {
        remove_hotspot_markers();
        global.clicked = 0;
        global.movable = 0;
        fade_away(*this, dimming_step);
        // Until the fade has ended, `global.focus` stays at closing, so screen_taken() still holds
        // and the room stays blocked. Releasing it earlier would also stop step() from calling
        // lift(), and the dimmer would remain half faded.
        if (active()) return;
        global.focus = focus_state::none;
        global.movable = 1;
    }
};

const Object<Dimmer> obj_darkfade{"obj_darkfade", {.depth = layer::dimmer}};

void PageDimmer::created() {
    colour = black;
    alpha = 0;
}

void PageDimmer::step() {
    if (focus == focus_state::open) dim(alpha, dimmed);
    if (focus == focus_state::closing) fade_away(*this, dimming_step);
}

const Object<PageDimmer> obj_darkfade2{"obj_darkfade2", {.depth = layer::page_dimmer}};

void RedTint::created() {
    colour = {240, 0, 0};
    alpha = record().start;
}

void RedTint::draw() { draw_tint(colour, alpha); }

void RedTint::step() {
    if (destroy) return remove();
    // The step that meets a limit only turns the direction, so alpha rests there for one step.
    // `start` may lie above `high`: obj_redeffect falls from 0.1 to 0.04 once, then beats between
    // 0.04 and 0.09.
    if (rising_ ? alpha >= record().high : alpha <= record().low) {
        rising_ = !rising_;
    } else {
        alpha += rising_ ? 0.01 : -0.01;
    }
}

const Family<RedTint> obj_redeffect{
    "obj_redeffect", {.start = 0.1, .low = 0.04, .high = 0.09}, {.depth = layer::tint}};
const Family<RedTint> obj_redeffect2{
    "obj_redeffect2", {.start = 0.05, .low = 0.01, .high = 0.04}, {.depth = layer::tint}};

void Grain::step() {
    constexpr double settled = 0.1;
    // Counted before the early return, because the dust must keep moving after it has settled.
    ++age_;
    if (!graindown) return;
    if (alpha > settled) alpha -= 0.01;
    graindown = alpha > settled;
}

// Loose specks cost next to nothing, where a veil over the whole picture would be its dearest layer.
void Grain::draw() {
    constexpr int specks_at_full_strength = 220;
    constexpr unsigned frames_per_scatter = 3;
    constexpr double speck_alpha = 0.45;

    // Dice of its own, so that how the dust lies has no bearing on the game.
    Dice dice{age_ / frames_per_scatter};
    const auto below = [&dice](double limit) { return std::floor(dice.real(0, limit)); };
    // Alpha sets the number of specks, not their opacity: at the settled 0.1 about 22 are drawn.
    // Adding view() keeps them fixed to the screen when the room scrolls.
    for (int speck = 0; speck < alpha * specks_at_full_strength; ++speck) {
        const Point at{below(screen.width), below(screen.height)};
        draw_sprite(sprite, below(sprite.frame_count()), view() + at, {.alpha = speck_alpha});
    }
}

const Object<Grain> obj_grain{"obj_grain", {.sprite = "spr_grain"_sprite, .depth = layer::grain}};

}  // namespace vael
