/*
 * Grows a seal from nothing in ten steps, then keeps it swelling and shrinking, all from one count
 * of its own steps.
 */
#include "rooms/wake_cue.h"

#include <algorithm>
#include <cmath>

#include "core/layers.h"
#include "engine/instance.h"

namespace vael {
namespace {

class WakeCue : public Instance {
public:
    void created() override { set_scale(0); }

    void step() override {
        ++age_;
        const double grown = std::min(1.0, age_ * grow_step);
        // The sine sways the grown size: from the tenth step on, the scale stays between 0.92 and
        // 1.08.
        set_scale(grown * (1 + swell * std::sin(age_ * pulse)));
    }

private:
    static constexpr double grow_step = 0.1;
    static constexpr double swell = 0.08;
    static constexpr double pulse = 0.12;  // a breath every 50 frames

    int age_ = 0;
};

const Object<WakeCue> wake_cue{"obj_wakecue",
                               {.sprite = "spr_quitdialog"_sprite, .depth = layer::speech - 1}};

}  // namespace

const Type& obj_wakecue = wake_cue;

}  // namespace vael
