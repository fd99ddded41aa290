#pragma once

#include "player/tracker.h"

namespace vael {

// Switches between the worlds: a pill takes about two seconds to act, and the way back is immediate.
class PillBottle : public Pills {
public:
    void created() override;
    void on_timer(int number) override;
    void press() override;
    void step() override;

private:
    void swallow();
    void play_lead_in();
    void turn_insane();
    void turn_sane();

    bool bang_follows_ = false;  // One of the two lead-in sounds ends in a bang.
};

extern const Object<PillBottle> obj_pillbottle;

// Takes its place in the views, where she is not seen to swallow: the world turns at once, either way.
extern const Type& obj_wcpillbottle;

}  // namespace vael
