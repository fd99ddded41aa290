#pragma once

#include "engine/type.h"

namespace vael {

struct InventoryButtonRecord {
    Point place;
    void (*act)();
};

// A button under the panel that acts on the selected item.
class InventoryButtonInstance : public Member<InventoryButtonRecord> {
public:
    void created() override;
    void on_timer(int) override;
    void press() override;
    void step() override;
};

using InventoryButton = Family<InventoryButtonInstance>;
extern const InventoryButton obj_use;
extern const InventoryButton obj_combine;
extern const InventoryButton obj_examine;

// A right press on a slot stands for the Examine button.
void click_inventory_button();
void examine_selected_item();

}  // namespace vael
