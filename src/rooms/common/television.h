#pragma once

// The lounge television seen close, with its eight channels. The lounge holds the set in lounge.cpp.

#include "engine/type.h"

namespace vael::television_set {

void switch_on();
bool is_on();
// The set seen close, which `switch_on` opens.
extern const Type& close_up;

}  // namespace vael::television_set
