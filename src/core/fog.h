#pragma once

// The cold that comes with an apparition. Each piece places itself, fades in, and stays until `lift_fog`.

#include "engine/type.h"

namespace vael {

class Chill : public Instance {
public:
    bool fade = false;  // It is lifting.

    static Traits traits();
};

struct Drift {
    Point start;
    double speed;  // Pixels a frame to the right.
    bool mirrored = false;
};

class FogBank : public Member<Drift, Chill> {
public:
    void created() override;
    void step() override;
};

class Frost : public Chill {
public:
    void created() override;
    void step() override;
};

class IcyTint : public Chill {
public:
    bool gugga = false;  // The fainter tint of the open air.

    void created() override;
    void step() override;
    void draw() override;
};

extern const Family<FogBank> obj_dimgrund1, obj_dimgrund2, obj_dimgrund3, obj_dimgrund4;  // along the floor
extern const Family<FogBank> obj_dim1, obj_dim2, obj_dim3, obj_dim4;                      // in the air
extern const Object<Frost> obj_ice;
extern const Object<IcyTint> obj_icecube;

// The icy tint and all eight banks.
void fill_with_fog();
// Lets all fog, frost and tint fade away.
void lift_fog();

}  // namespace vael
