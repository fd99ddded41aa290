#pragma once

#include <cstdint>

namespace vael {

// SplitMix64, with distributions of our own because the standard library's differ between compilers.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
        return bits ^ (bits >> 31);
    }

    double real(double low, double high) {
        return low + (high - low) * static_cast<double>(next() >> 11) * 0x1p-53;
    }
    int whole(int low, int high) { return low + static_cast<int>(real(0, high - low + 1)); }

private:
    std::uint64_t state_;
};

}  // namespace vael
