#pragma once

#include <functional>

#include "engine/type.h"

namespace vael {

// Opens and closes the inventory.
class Purse : public Instance {
public:
    void created() override;
    void on_timer(int) override;
    void press() override;
    void step() override;

    // For a scene that waits for the player to try the purse. Told of every press, also one that opens
    // nothing.
    std::function<void()> on_press;

private:
    void slide();
    void link_panel();

    int frames_here_ = 0;
};

extern const Object<Purse> obj_hudpurse;

}  // namespace vael
