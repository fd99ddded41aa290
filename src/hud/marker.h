#pragma once

#include "engine/type.h"

namespace vael {

// The eye that hangs over the thing she is walking to. When it goes, the pending click goes with it.
class Marker : public Instance {
public:
    bool destroy = false;

    void created() override;
    void on_timer(int number) override;
    void step() override;

private:
    bool fade_ = false;
    double typed_ = 0;  // how much of the message line's text showed in the last step
};

extern const Object<Marker> obj_eye;

// Asks the marker to go in its next step.
void end_marker();

}  // namespace vael
