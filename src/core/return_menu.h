#pragma once

#include "engine/type.h"

namespace vael {

// The little door in the corner of the screen. It fades away whenever something else has the screen.
class MenuButton : public Instance {
public:
    void created() override;
    void press() override;
    void step() override;
    void draw() override {}
    void draw_gui() override;
};
extern const Object<MenuButton> obj_menubut;

// "Back to the main menu?" While it exists, the heroine and the HUD take no presses.
class ReturnQuestion;
extern const Object<ReturnQuestion> obj_returnmenu;

}  // namespace vael
