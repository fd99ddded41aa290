#pragma once

// The insects of the insane world.

#include "engine/type.h"

namespace vael {

class Cockroach;
class Mosquito;
class Flies;

// All three take `request_removal`.
extern const Object<Cockroach> obj_cockroach;
extern const Object<Mosquito> obj_mosquito;
extern const Object<Flies> obj_flies;

struct Swarm {
    int mosquitoes = 1;
    bool cockroach = false;
    bool flies = false;
};

// For a room's `furnish`: lets them in once in each spell of insanity, and clears them all away when it
// ends.
void keep_critters(bool insane, const Swarm& swarm);

}  // namespace vael
