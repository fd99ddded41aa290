#pragma once

#include <memory>

#include "core/save.h"
#include "engine/room.h"
#include "engine/type.h"

// The inventory is open while `global.hideinv` is 0, and anyone may open or close it by writing that. Nothing
// but the slots changes what she carries: a room raises a pick-up flag (hud/item_rules.cpp lists them).

namespace vael {

// What she carries. It reaches the next room only through the save file.
class ItemStore : public Instance {
public:
    void created() override;

    std::shared_ptr<Slots> invslot = load_slots();
};

extern const Object<ItemStore> inv;

// How much more of the panel and its buttons shows with each frame of an opening.
inline constexpr double inventory_fade = 0.2;

bool holds_item(int item);

// The panel, the first eight slots and the three buttons. The panel makes the other slots itself.
const Room::Cast& inventory_pieces();
void set_inventory_active(bool active);
// Makes the panel and its buttons transparent, to fade in again when next opened.
void hide_inventory();
// It is likely to open soon: its pictures, and those of what she carries, are made ready.
void expect_inventory();

// As the player closes it: she lets go of the selected item, gives up a combination and stands.
void close_inventory();
void end_use_and_combine();

// The inside of the purse, on which the slots lie.
class InventoryPanel : public Instance {
public:
    void created() override;
    void press_anywhere() override;
    void pointer_left() override;
    void step() override;
};

extern const Object<InventoryPanel> obj_inventory;

}  // namespace vael
