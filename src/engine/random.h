#pragma once

#include <initializer_list>
#include <iterator>

// The game's only source of chance. A run with the same seed repeats exactly, on any machine.

namespace vael {

// Includes both bounds.
int random_int(int low, int high);
// From `low` up to, but not including, `high`.
double random_real(double low, double high);
// Starts a new sequence, which in a seeded run follows from the old one.
void reseed_random();

template <class Range>
auto choose(const Range& values) {
    return std::data(values)[random_int(0, static_cast<int>(std::size(values)) - 1)];
}

template <class T>
T choose(std::initializer_list<T> values) {
    return choose<std::initializer_list<T>>(values);
}

}  // namespace vael
