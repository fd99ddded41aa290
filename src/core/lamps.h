#pragma once

// The electric light of Aldric House, which is not to be relied on.

#include "engine/type.h"

namespace vael {

// The light of a lamp, which on request stutters for a second.
class LampLight : public Instance {
public:
    enum class Flicker { steady, requested, flickering };
    Flicker flicker = Flicker::steady;

    static Traits traits();
    void on_timer(int number) override;
    void step() override;

protected:
    enum Timer { next_chance, next_dimness, recover };
    virtual void begin_flicker();
};

// A lamp that picks its own moments, and buzzes at each.
class LoneLight : public LampLight {
public:
    void created() override;
    void on_timer(int number) override;

private:
    void begin_flicker() override;
};
extern const Object<LoneLight> obj_lampinglight;

// A cold tint that deepens whenever the lamp fails.
class BlueMood;
extern const Object<BlueMood> obj_bluemood;

// The guard room's row of lamps with their light and its pools.
void set_ceiling_lamps_active(bool active);

}  // namespace vael
