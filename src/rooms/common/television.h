#pragma once

// The lounge television seen close, with its eight channels. The lounge holds the set in lounge.cpp.

namespace vael::television_set {

void switch_on();
bool is_on();

}  // namespace vael::television_set
