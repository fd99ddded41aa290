/*
 * Builds up the fog, frost and icy tint of a cold spell and takes them away again. All the pieces
 * descend from one abstract parent, so lift_fog can raise the fade flag on them together, and each
 * piece then fades itself in its own step.
 */
#include "core/fog.h"

#include "core/effect.h"
#include "core/layers.h"
#include "engine/room.h"

namespace vael {
namespace {

constexpr double lifting_step = 0.02;

const Object<Chill> chill_parent{"chill_parent", {.abstract = true}};

// These shared traits must stand above the families that use them, since the globals of a file are
// constructed from top to bottom.
const Traits low{.sprite = "spr_fog_low"_sprite};
const Traits high{.sprite = "spr_fog_high"_sprite};

}  // namespace

Traits Chill::traits() { return {.parent = &chill_parent, .depth = layer::fog}; }

void FogBank::created() {
    move_to(record().start);
    alpha = 0;
    scale_x = record().mirrored ? -1 : 1;
}

void FogBank::step() {
    if (fade) fade_away(*this, lifting_step);
    // This runs while the bank lifts too, so the net loss is 0.01 a frame: 0.50 drops to 0.48 and
    // comes back to 0.49.
    rise(alpha, 0.01);
    x += record().speed;
}

void Frost::created() {
    move_to({390, 272});
    alpha = 0;
}

void Frost::step() { fade ? fade_away(*this, lifting_step) : rise(alpha, 0.1); }

void IcyTint::created() {
    colour = {0, 70, 220};
    alpha = 0;
}

void IcyTint::step() {
    if (fade) fade_away(*this, lifting_step);
    // The ordinary tint keeps rising by 0.005 while it lifts and so loses 0.015 a frame; the
    // fainter one loses the full 0.02.
    if (!gugga || !fade) rise(alpha, 0.005, gugga ? 0.2 : 0.35);
}

void IcyTint::draw() { draw_tint(colour, alpha); }

const Family<FogBank> obj_dimgrund1{"obj_dimgrund1", {{32, 304}, 0.4}, low};
const Family<FogBank> obj_dimgrund2{"obj_dimgrund2", {{896, 256}, -0.3, true}, low};
const Family<FogBank> obj_dimgrund3{"obj_dimgrund3", {{96, 196}, 0.3}, low};
const Family<FogBank> obj_dimgrund4{"obj_dimgrund4", {{568, 256}, 0.2, true}, low};
const Family<FogBank> obj_dim1{"obj_dim1", {{32, 128}, 0.3}, high};
const Family<FogBank> obj_dim2{"obj_dim2", {{496, 64}, -0.4}, high};
const Family<FogBank> obj_dim3{"obj_dim3", {{-64, 32}, -0.3}, high};
const Family<FogBank> obj_dim4{"obj_dim4", {{-160, 160}, 0.4}, high};
const Object<Frost> obj_ice{"obj_ice", {.sprite = "spr_ice"_sprite, .depth = layer::crawler}};
const Object<IcyTint> obj_icecube{"obj_icecube", {.depth = layer::tint}};

void fill_with_fog() {
    obj_icecube.create();
    for (const Type* bank : {&obj_dimgrund1, &obj_dimgrund2, &obj_dimgrund3, &obj_dimgrund4, &obj_dim1,
                             &obj_dim2, &obj_dim3, &obj_dim4}) {
        bank->create();
    }
}

// Reaches frost too, which fill_with_fog does not create. A piece created afterwards starts with
// the flag down and fades in as usual.
void lift_fog() { chill_parent.set(&Chill::fade, true); }

}  // namespace vael
