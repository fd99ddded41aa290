// Her drawing of a castle and a horse, which she can take out of the purse in any room.

#include "core/items.h"
#include "core/layers.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/room.h"
#include "hud/item_rules.h"
#include "hud/item_table.h"
#include "player/tracker.h"
#include "rooms/closeup.h"
#include "text/message_line.h"

namespace vael {
namespace {

class Drawing : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_drawing"_sprite, .depth = layer::close_up}; }

    void created() override {
        move_to(room_centre());
        global.movable = 0;
        global.focus = focus_state::open;
        global.hideinv = 1;
        global.message = 0;
        global.messagetime = text_hold;
        global.stringpos = 0;
        scrSave();
        alpha = 0;
        set_timer(looking, 30);
    }

    void step() override {
        if (alpha < 1) alpha = std::min<double>(1, alpha + 0.1);
    }

    // The paper turns into the drawing as the purse opens again.
    void press_anywhere() override {
        if (timer_armed(looking)) return;
        global.combinewin = drawing_combination;
        global.focus = focus_state::closing;
        request_pose(Pose::stand);
        global.hideinv = 0;
        remove();
    }

private:
    static constexpr int looking = 0;
};

const Object<Drawing> obj_drawing{"obj_drawing"};
const ItemCloseUp drawing{item_drawing, obj_drawing};

}  // namespace
}  // namespace vael
