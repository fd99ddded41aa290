/*
 * Draws the pockets of the inventory and takes the presses on them. What a pocket holds is kept
 * outside it, in the list of inv, and is read afresh for drawing, pressing and stepping, so a
 * change there shows without telling the slot. The selection is shared too: a press writes the
 * item's number to global.marked, and draw_gui puts the ring where the two agree. With the
 * inventory closed these methods return at once, but a flash still runs out on its timer.
 */
#include "hud/slot.h"

#include "core/layers.h"
#include "core/music.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/inventory.h"
#include "hud/inventory_buttons.h"
#include "hud/item_rules.h"
#include "hud/item_table.h"

namespace vael {
namespace {

// Where assets/ui/inventory.svg has the pockets.
constexpr Point first_pocket{193, 116};
constexpr Point pocket_spacing{96, 78};
constexpr int pockets_in_a_row = 5;

constexpr Point flash_offset{-8, -8};
constexpr int last_flash_frame = 16;
constexpr int flash_frame_time = 3;
constexpr Point marker_offset{16, 2};

// The selection ring takes its colour from her look, which only later chapters change.
std::optional<int> marker_frame(int item) {
    constexpr int last_item_with_looks = 100;
    constexpr int last_item = 126;
    // Items 101 to 126 take frame 0 whatever her look is; above that there is no ring.
    if (item > last_item_with_looks) return item <= last_item ? std::optional{0} : std::nullopt;
    if (global.kisulin > later_look::changed) return std::nullopt;
    if (global.kisulin == later_look::changed) return 1;
    return global.boaty == later_look::afloat ? 2 : 0;
}

}  // namespace

const Object<Slot> oSlot{"oSlot", {.abstract = true}};
const std::array<SlotType, inventory_slots> slot_types{{
    {"oSlot0", 0},
    {"oSlot1", 1},
    {"oSlot2", 2},
    {"oSlot3", 3},
    {"oSlot4", 4},
    {"oSlot5", 5},
    {"oSlot6", 6},
    {"oSlot7", 7},
    {"oSlot8", 8},
    {"oSlot9", 9},
    {"oSlot10", 10},
    {"oSlot11", 11},
    {"oSlot12", 12},
    {"oSlot13", 13},
    {"oSlot14", 14},
}};

Slot* slot_holding(int item) {
    for (const SlotType& type : slot_types) {
        // A slot type without an instance is skipped. The table runs upwards, so the first match
        // is the lowest slot.
        Slot* slot = type.first();
        if (slot && slot->item() == item) return slot;
    }
    return nullptr;
}

Traits Slot::traits() {
    return {.parent = &oSlot, .sprite = "spr_item_none"_sprite, .depth = layer::on_inventory};
}

int Slot::item() const { return inv.first()->invslot->at(record()); }
void Slot::set_item(int item) { inv.first()->invslot->at(record()) = item; }

void Slot::created() {
    // Record 7 is column 2 of row 1, at x 193 + 2 * 96 = 385 and y 116 + 78 = 194.
    const int column = record() % pockets_in_a_row;
    const int row = record() / pockets_in_a_row;
    move_to(first_pocket + Point{column * pocket_spacing.x, row * pocket_spacing.y});
}

void Slot::press() {
    if (!inventory_open()) return;
    if (item() != item_none) play_effect("snd_hud_invclick"_sound);
    // The earlier selection is the first partner, so it has to be handed over before the last line
    // would replace it.
    if (global.combine == 1) return try_combination(static_cast<int>(global.marked), item());
    global.use = global.use2 = 0;
    // An empty pocket holds item_none, so pressing it clears the selection.
    global.marked = item();
}

// Examines the selected item, whichever slot that is in.
void Slot::right_press() {
    if (!inventory_open()) return;
    click_inventory_button();
    examine_selected_item();
}

void Slot::step() {
    if (!inventory_open()) return;
    if (record() == 0) apply_item_rules();  // Once a frame, for all of them.
    if (!under_pointer()) return;
    if (global.chapter == 1) global.introswitch = item();
    if (global.chapter == 2) global.introswitch2 = item();
}

void Slot::flash() {
    flash_spot_ = item();
    set_timer(0, 1);
}

void Slot::on_timer(int) {
    // Image 16 comes up after 1 + 15 * 3 = 46 frames, and the flash ends at 49.
    if (flash_index_ < last_flash_frame) {
        ++flash_index_;
        set_timer(0, flash_frame_time);
    } else {
        flash_index_ = 0;
        flash_spot_ = item_none;
    }
}

void Slot::draw() {
    if (!inventory_open()) return;
    const ItemRow* known = find_item(item());
    draw_sprite(known ? known->picture : sprite, 0, position(),
                {.alpha = obj_inventory.get(&Instance::alpha)});
    // Once the item has left, this comparison hides the sparkle while the timer runs on.
    if (flash_spot_ != item_none && flash_spot_ == item()) {
        draw_sprite("spr_inventoryflash"_sprite, flash_index_, position() + flash_offset);
    }
}

void Slot::draw_gui() {
    if (!inventory_open() || item() == item_none || item() != global.marked) return;
    if (const auto ring = marker_frame(item()))
        draw_sprite("spr_marker"_sprite, *ring, position() + marker_offset);
}

}  // namespace vael
