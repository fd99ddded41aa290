#pragma once

#include <map>

#include "engine/platform.h"

namespace vael {

// A display that is told of each picture that the game will soon show, and keeps when it first heard of it;
// what it is then told is forgotten, it forgets unless it heard of it again in this frame.
class Foresight : public Display {
public:
    void expect(const SpriteFrame& frame) override {
        expected.try_emplace(&frame, now);
        last_[&frame] = now;
    }
    void forget_expected() override {
        std::erase_if(expected, [this](const auto& entry) { return last_.at(entry.first) < now; });
        ++forgettings;
    }

    // The frame in which it was last heard of, or -1.
    long last_heard(const SpriteFrame& frame) const {
        const auto heard = last_.find(&frame);
        return heard == last_.end() ? -1 : heard->second;
    }

    std::map<const SpriteFrame*, long> expected;
    long now = 0;  // frames shown
    int forgettings = 0;

private:
    std::map<const SpriteFrame*, long> last_;
};

}  // namespace vael
