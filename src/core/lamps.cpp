/*
 * Makes lamps flicker and lets the light around them follow. A flicker starts as a request left in
 * a lamp's flag; the lamp's next step takes it up, and timers then change its alpha until the
 * recovery timer steadies it. The lone lamp makes such requests of itself by chance, while the
 * ceiling makes them of one of its three lights. Pools, shafts and the blue tint keep no time of
 * their own but read a lamp's alpha in their steps.
 */
#include "core/lamps.h"

#include <array>

#include "core/effect.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/tints.h"
#include "engine/engine.h"

namespace vael {
namespace {

constexpr int flicker_frames = 30;
constexpr int frames_per_dimness = 3;

void buzz() { play_effect(choose({"snd_ch1_el_1"_sound, "snd_ch1_el_2"_sound}), 0.9, 1); }
bool one_in_three() { return random_int(1, 3) == 1; }
int lamp_depth() { return obj_darkfade.exists() ? layer::dimmed_lamp : layer::lamp; }

}  // namespace

Traits LampLight::traits() { return {.depth = layer::lamp}; }

void LampLight::on_timer(int number) {
    // Recovery comes first so that the same call falls through to full brightness. A dimness timer
    // still pending after it finds the lamp steady and merely sets 1 again.
    if (number == recover) flicker = Flicker::steady;
    if (flicker == Flicker::flickering) {
        alpha = choose({0.3, 0.6, 0.8});
        set_timer(next_dimness, frames_per_dimness);
    } else {
        alpha = 1;
    }
}

void LampLight::step() {
    if (flicker == Flicker::requested) begin_flicker();
    // Set anew in every step because the dimmer can come and go while the lamp exists.
    depth = lamp_depth();
}

void LampLight::begin_flicker() {
    // Replaces the request at once, or the next step would begin the flicker again.
    flicker = Flicker::flickering;
    set_timer(next_dimness, frames_per_dimness);
    set_timer(recover, flicker_frames);
}

void LoneLight::created() { set_timer(next_chance, 150); }

void LoneLight::on_timer(int number) {
    if (number != next_chance) return LampLight::on_timer(number);
    if (one_in_three()) flicker = Flicker::requested;
    // Armed after every roll, won or lost. If the roll won, begin_flicker replaces this wait with
    // its own.
    set_timer(next_chance, choose({60, 90}));
}

void LoneLight::begin_flicker() {
    LampLight::begin_flicker();
    buzz();
    // Must follow the base call, which sets this timer to 3 frames; with 1 the first dimming comes
    // sooner after the buzz.
    set_timer(next_dimness, 1);
    // Counted from the start of the flicker: 30 frames of flickering and 90 of steady light make
    // 120 before the next roll.
    set_timer(next_chance, flicker_frames + 90);
}

const Object<LoneLight> obj_lampinglight{"obj_lampinglight", {.sprite = "spr_lampglow"_sprite}};

namespace {

// Light thrown by the nearest lone lamp.
class Pool : public Instance {
public:
    void step() override {
        // With no lone lamp in the room the pool keeps the alpha it has.
        if (const Instance* lamp = obj_lampinglight.nearest(position())) alpha = lamp->alpha;
    }
};

class Shaft : public Pool {
public:
    void step() override {
        Pool::step();
        depth = lamp_depth();
    }
};

class Shimmer : public Instance {
public:
    void created() override { set_timer(0, 2); }
    void on_timer(int /*number*/) override {
        alpha = choose({0.99, 0.98, 0.96, 0.94});
        set_timer(0, 1);
    }
};

const Object<Pool> obj_lampfloorlight{"obj_lampfloorlight",
                                      {.sprite = "spr_lamppool"_sprite, .depth = layer::lamp_pool}};
const Object<Shaft> obj_lamplight{"obj_lamplight", {.sprite = "spr_lampshaft"_sprite, .depth = layer::lamp}};
const Object<Shimmer> obj_outlamplight{"obj_outlamplight",
                                       {.sprite = "spr_lampglow"_sprite, .depth = layer::lamp}};

// The guard room's ceiling

// The nearest of the three buzzes, but only the first time.
class NearLight : public LampLight {
    void begin_flicker() override {
        // exchange hands back the old value, so the first flicker sees false and buzzes, and later
        // ones see true and stay silent.
        if (!std::exchange(has_buzzed_, true)) buzz();
        LampLight::begin_flicker();
    }

    bool has_buzzed_ = false;
};

const Object<> ceiling_parent{"ceiling_parent", {.abstract = true}};
// A narrower parent for the three lights alone, so that a random pick among its instances cannot
// land on a floor pool or on the fixture. The wider parent above serves to switch the whole
// ceiling on and off.
const Object<LampLight> ceiling_light_parent{"ceiling_light_parent",
                                             {.parent = &ceiling_parent, .abstract = true}};

Traits light(Sprite sprite) { return {.parent = &ceiling_light_parent, .sprite = sprite}; }
Traits pool(Sprite sprite) {
    return {.parent = &ceiling_parent, .sprite = sprite, .depth = layer::lamp_pool};
}

const Object<NearLight> obj_biglamplight{"obj_biglamplight", light("spr_biglamplight"_sprite)};
const Object<LampLight> obj_midlamplight{"obj_midlamplight", light("spr_midlamplight"_sprite)};
const Object<LampLight> obj_smalllamplight{"obj_smalllamplight", light("spr_smalllamplight"_sprite)};
const Object<> obj_biglampfloor{"obj_biglampfloor", pool("spr_biglampfloor"_sprite)};
const Object<> obj_midlampfloor{"obj_midlampfloor", pool("spr_midlampfloor"_sprite)};
const Object<> obj_smalllampfloor{"obj_smalllampfloor", pool("spr_smalllampfloor"_sprite)};

// Three lamps in a row, of which it now and then picks one to flicker.
class Ceiling : public Instance {
public:
    void created() override {
        const std::array<const Type*, 6> parts{&obj_biglamplight, &obj_biglampfloor,   &obj_midlamplight,
                                               &obj_midlampfloor, &obj_smalllamplight, &obj_smalllampfloor};
        for (const Type* part : parts) part->create(part->traits().sprite.home());
        move_to(sprite.home());
        set_timer(0, 80);
    }

    void on_timer(int /*number*/) override {
        if (!one_in_three()) return set_timer(0, 60);
        // The cast to a reference throws if the instance is no LampLight, so only lamps may be
        // given this parent.
        dynamic_cast<LampLight&>(*choose(ceiling_light_parent.all())).flicker = LampLight::Flicker::requested;
        // The next roll comes 90 or 150 frames later, when the 30 frames of this flicker are over,
        // so the ceiling never has two lamps flickering at once.
        set_timer(0, flicker_frames + choose({60, 120}));
    }
};

const Object<Ceiling> obj_taklamp{"obj_taklamp", {.parent = &ceiling_parent, .sprite = "spr_taklamp"_sprite}};

}  // namespace

void set_ceiling_lamps_active(bool active) { ceiling_parent.set_active(active); }

class BlueMood : public Wash {
public:
    void created() override {
        colour = {24, 44, 96};
        alpha = 0;
    }

    void step() override {
        if (const LampLight* lamp = obj_lampinglight.first()) return follow_lamp(*lamp);
        ceiling_light_parent.each([this](const LampLight& lamp) {
            // Steady lamps are passed over, since one visited after the flickering lamp would put
            // the tint back to 0.05.
            if (lamp.flicker == LampLight::Flicker::flickering) follow_lamp(lamp);
        });
    }

private:
    void follow_lamp(const LampLight& lamp) {
        // The darker the lamp, the stronger the blue: brightness 0.3 gives a tint of 0.15, full
        // light only 0.05.
        constexpr std::array<std::pair<double, double>, 4> tints{
            {{0.3, 0.15}, {0.6, 0.09}, {0.8, 0.065}, {1, 0.05}}};
        for (const auto& [brightness, tint] : tints) {
            // Exact comparison works because LampLight assigns these very literals. A brightness
            // added there needs a row here, or the tint stays at its last value.
            if (lamp.alpha == brightness) alpha = tint;
        }
    }
};

const Object<BlueMood> obj_bluemood{"obj_bluemood", {.depth = layer::tint}};

}  // namespace vael
