/*
 * Moves, fades and frame-steps the pictures of a film, driven by the Motion record that a picture
 * reads. In each game frame step() fades first and then travels, while separate timers run the
 * frame chain, the dissolve and the bobbing. animate() starts the chain, step_chain() advances it
 * and sets its timer again, and end_pass() decides what follows the last frame.
 */
#include "cutscenes/picture.h"

#include <string>

#include "core/effect.h"

namespace vael {
namespace {

constexpr int bob_frames = 10;
constexpr double bob_height = 2;
constexpr double rising_speed = 0.5;
constexpr double melting_height = 48;

Sprite sprite_for(const Type& type) { return Sprite::named("spr_" + std::string{type.name().substr(3)}); }

// The sign of the rate tells from which side the limit is approached. The last step is not
// clipped: at rate 0.5 and limit 10, a value of 9.8 goes to 10.3 and stops there.
bool under_way(const Creep& creep, Real value) {
    if (creep.rate == 0) return false;
    if (!creep.limit) return true;
    return creep.rate > 0 ? value < *creep.limit : value > *creep.limit;
}

}  // namespace

const Object<> picture_parent{"picture_parent", {.abstract = true}};

Sprite sprite_of(const Picture& picture) { return sprite_for(picture); }

void PictureInstance::created() {
    sprite = sprite_for(type());
    move_to(record().at);
    set_scale(record().scale);
    if (record().fade_in > 0) alpha = 0;
    if (record().bobs) set_timer(bob, bob_frames);
    // The frame that its chain first steps to, whenever the film sets it going.
    if (record().chain.every > 0) expect_next_step();
}

void PictureInstance::on_timer(int number) {
    switch (number) {
    case next_frame: step_chain(); break;
    case dissolve:
        alpha -= 0.05;
        if (alpha > 0) set_timer(dissolve, 2);
        break;
    case bob:
        lifted_ = !lifted_;
        y += lifted_ ? -bob_height : bob_height;
        set_timer(bob, bob_frames);
        break;
    }
}

void PictureInstance::step() {
    fade();
    if (fading_out_ && alpha <= 0 && record().gone_when_faded) return remove();
    travel();
}

void PictureInstance::draw() {
    draw_self();
    if (record().overlay) draw_sprite(record().overlay, 0, position());
}

void PictureInstance::animate(int delay) {
    if (delay <= 0) return step_chain();
    set_timer(next_frame, delay);
    expect_next_step();
}

void PictureInstance::fade() {
    if (!fading_out_) rise(alpha, record().fade_in);
    if (fading_out_ && alpha > 0) alpha -= record().fade_out;
    if (record().rises && y < melting_height) alpha -= 0.1;
}

void PictureInstance::travel() {
    const Motion& motion = record();
    const bool drifting = under_way(motion.drift, x);
    // A drift without a limit never ends, so the zoom runs beside it instead of waiting.
    const bool zoom_waits = drifting && motion.drift.limit;
    if (drifting) x += motion.drift.rate;
    if (!zoom_waits && under_way(motion.zoom, scale_x)) set_scale(scale_x + motion.zoom.rate);
    if (motion.rises) y -= rising_speed;
    // Capping the share at 1 lands exactly on the target: with 3 left at speed 5 the picture moves
    // 3, not 5. The test of left keeps a picture that has arrived from dividing by zero.
    if (const double left = distance(position(), motion.glide.to); motion.glide.speed > 0 && left > 0) {
        move_to(position() + (motion.glide.to - position()) * std::min(1.0, motion.glide.speed / left));
    }
}

void PictureInstance::step_chain() {
    const FrameChain& chain = record().chain;
    if (!backward_ && on_last_frame()) return end_pass();
    frame += backward_ ? -1 : 1;
    // With four frames a cycle shows 0 1 2 3 2 1 0. After the last cycle no timer is set, so the
    // picture rests on frame 0.
    if (backward_ && frame <= 0) {
        backward_ = false;
        if (++cycles_done_ == chain.cycles) return;
    }
    set_timer(next_frame, chain.every);
    expect_next_step();
}

// A film's picture may fill the screen, and each of its frames is decoded while the one before shows.
void PictureInstance::expect_next_step() const {
    // This has to foresee the frame that step_chain() and end_pass() will choose, so a change to
    // the order there belongs here too.
    const FrameChain& chain = record().chain;
    Real next = frame + (backward_ ? -1 : 1);
    if (!backward_ && on_last_frame()) {
        if (chain.kind == FrameChain::Kind::looped) {
            next = chain.again_from;
        } else if (chain.kind == FrameChain::Kind::back_and_forth) {
            next = frame - 1;
        } else {
            return;
        }
    }
    expect_sprite(sprite, next);
}

void PictureInstance::end_pass() {
    const FrameChain& chain = record().chain;
    switch (chain.kind) {
    case FrameChain::Kind::one_pass: break;
    case FrameChain::Kind::one_pass_and_go: remove(); break;
    case FrameChain::Kind::one_pass_and_fade: on_timer(dissolve); break;
    case FrameChain::Kind::looped:
        frame = chain.again_from;
        set_timer(next_frame, std::max(chain.hold, chain.every));
        expect_next_step();
        break;
    case FrameChain::Kind::back_and_forth:
        // Set before stepping, or step_chain() would find the last frame again and come straight
        // back here.
        backward_ = true;
        step_chain();
        break;
    }
}

}  // namespace vael
