/*
 * Wavers a hotspot's alpha between roughly 0.6 and 0.8: a timer flips the sign of the drift after
 * 10, 15 or 20 frames, and step adds it until a bound is met.
 */
#include "hud/apparition.h"

#include "engine/random.h"

namespace vael {
namespace {

constexpr int turn_drift = HotspotInstance::first_own_timer;
constexpr double faintest = 0.6;
constexpr double densest = 0.8;

}  // namespace

void ApparitionInstance::created() {
    HotspotInstance::created();
    alpha = densest;
    frame_speed = 0.3;
    set_timer(turn_drift, 30);
}

void ApparitionInstance::on_timer(int number) {
    if (number != turn_drift) return HotspotInstance::on_timer(number);
    // drift_ begins at 0, so the first turn gives -0.01, down from densest.
    drift_ = drift_ < 0 ? 0.01 : -0.01;
    set_timer(turn_drift, choose({10, 15, 20}));
}

void ApparitionInstance::step() {
    if (drift_ < 0 ? alpha > faintest : alpha < densest) alpha += drift_;
    HotspotInstance::step();
}

void SlowApparitionInstance::created() {
    ApparitionInstance::created();
    frame_speed = 0.2;
}

}  // namespace vael
