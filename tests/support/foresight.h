#pragma once

#include <map>

#include "engine/platform.h"

namespace vael {

// A display that is told of each picture that the game will soon show, and keeps when.
class Foresight : public Display {
public:
    void expect(const SpriteFrame& frame) override { expected.try_emplace(&frame, now); }

    std::map<const SpriteFrame*, long> expected;
    long now = 0;  // frames shown
};

}  // namespace vael
