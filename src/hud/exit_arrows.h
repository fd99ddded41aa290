#pragma once

#include <optional>
#include <vector>

#include "engine/type.h"

namespace vael {

struct ArrowRecord {
    struct Exit {
        int from;
        int to;
    };

    double rest_x;
    double hidden_x;
    double return_speed;
    std::vector<Exit> exits;

    std::optional<int> target_from(double room) const;
};

// An arrow at the side of the screen that leads out of the room without a walk.
class ArrowInstance : public Member<ArrowRecord> {
public:
    void created() override;
    void on_timer(int) override { click_ = true; }
    void press() override;
    void step() override;
    void draw() override;

private:
    bool passed_under() const;

    bool click_ = false;  // Not at once, or the press that led here could lead straight on.
    double shown_ = 1;    // It gives way to what passes under it, and still takes a press.
};

using ExitArrow = Family<ArrowInstance>;
extern const ExitArrow obj_eye_left;
extern const ExitArrow obj_eye_right;

}  // namespace vael
