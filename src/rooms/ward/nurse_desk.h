#pragma once

#include "engine/type.h"

namespace vael {

// The close-up of the old nurse's desk, with the plaster, the lock box and the clue to it.
extern const Type& nurse_desk;

}  // namespace vael
