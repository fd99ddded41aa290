#pragma once

#include "hud/hotspot.h"

namespace vael {

// A shadow of the insane world: a hotspot that never holds quite still or quite solid.
class ApparitionInstance : public HotspotInstance {
public:
    static constexpr int first_own_timer = HotspotInstance::first_own_timer + 1;

    void created() override;
    void on_timer(int number) override;
    void step() override;

private:
    double drift_ = 0;  // of its alpha, each frame
};

using Apparition = Family<ApparitionInstance>;

// One that takes its time.
class SlowApparitionInstance : public ApparitionInstance {
public:
    void created() override;
};

using SlowApparition = Family<SlowApparitionInstance>;

}  // namespace vael
