/*
 * Passes each draw to the dice of the running world, so a World must exist before the first call.
 */
#include "engine/random.h"

#include "engine/world.h"

namespace vael {

int random_int(int low, int high) { return world().dice.whole(low, high); }
double random_real(double low, double high) { return world().dice.real(low, high); }
void reseed_random() { world().dice = Dice{world().dice.next()}; }

}  // namespace vael
