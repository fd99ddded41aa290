#pragma once

#include <array>

#include "core/items.h"
#include "engine/type.h"

namespace vael {

// A pocket of the inventory. Its record is its number.
class Slot : public Member<int> {
public:
    static Traits traits();

    void created() override;
    void on_timer(int) override;
    void press() override;
    void right_press() override;
    void step() override;
    void draw() override;
    void draw_gui() override;

    int item() const;
    // Puts another item here, or none.
    void set_item(int item);
    // Sparkles over the item, for as long as it stays here.
    void flash();

private:
    int flash_spot_ = item_none;  // The item that is being flashed.
    int flash_index_ = 0;
};

using SlotType = Family<Slot>;
extern const Object<Slot> oSlot;
extern const std::array<SlotType, inventory_slots> slot_types;

// The lowest slot with that item, or null. `item_none` finds the first empty one.
Slot* slot_holding(int item);

}  // namespace vael
