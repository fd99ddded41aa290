#pragma once

#include "engine/type.h"

namespace vael {

// The game controller, first in every game room. It gives them all the same footing; the room's own
// controller runs after it and has the last word.
class Gameplay : public Instance {
public:
    double value = 1;    // The heroine's scale at her depth in the room.
    bool start = false;  // She has been put at her entry point.
    int moscount = 0;    // Mosquito flights in this spell of insanity.

    void created() override;
    void on_timer(int number) override;
    void back_key() override;
    void step() override;
    void room_end() override;

private:
    void switch_overlays();

    bool overlays_out_ = true;
};

extern const Object<Gameplay> obj_gameplay;

}  // namespace vael
