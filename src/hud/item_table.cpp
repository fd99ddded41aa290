/*
 * Holds the fixed facts about each item and a register of the close-ups that items open. The rows
 * are searched by item number, while the register is filled by `ItemCloseUp` objects as they are
 * constructed, each adding one item and button. `open` and `expect` then look there, so this code
 * needs to know none of the close-ups itself.
 */
#include "hud/item_table.h"

#include <map>
#include <utility>

#include "core/items.h"
#include "engine/room.h"

namespace vael {
namespace {

// clang-format off
const ItemRow items[]{
    {item_hairpin,       "item_hairpin",       "spr_item_hairpin"_sprite,       2},
    {item_needle,        "item_needle",        "spr_item_needle"_sprite,        5},
    {item_greencrayon,   "item_greencrayon",   "spr_item_greencrayon"_sprite,   3},
    {item_familyphoto,   "item_familyphoto",   "spr_item_familyphoto"_sprite},
    {item_smallkey,      "item_smallkey",      "spr_item_smallkey"_sprite,      1},
    {item_musicbox,      "item_musicbox",      "spr_item_musicbox"_sprite,      6},
    {item_selfmadekey,   "item_selfmadekey",   "spr_item_selfmadekey"_sprite,   7},
    {item_rope,          "item_rope",          "spr_item_rope"_sprite,          8},
    {item_paper,         "item_paper",         "spr_item_paper"_sprite,         9},
    {item_hook,          "item_hook",          "spr_item_hook"_sprite,          4},
    {item_drawing,       "item_drawing",       "spr_item_drawing"_sprite},
    {item_cane,          "item_cane",          "spr_item_cane"_sprite,          11},
    {item_hookrope,      "item_hookrope",      "spr_item_hookrope"_sprite,      12},
    {item_grabber,       "item_grabber",       "spr_item_grabber"_sprite,       13},
    {item_officekey,     "item_officekey",     "spr_item_officekey"_sprite,     14},
    {item_codenote,      "item_codenote",      "spr_item_codenote"_sprite},
    {item_canerope,      "item_canerope",      "spr_item_canerope"_sprite,      19},
    {item_graceletter,   "item_graceletter",   "spr_item_graceletter"_sprite},
    {item_donut,         "item_donut",         "spr_item_donut"_sprite,         16},
    {item_poisondonut,   "item_poisondonut",   "spr_item_poisondonut"_sprite,   18},
    {item_sleepingpills, "item_sleepingpills", "spr_item_sleepingpills"_sprite, 17},
    {item_bandaid,       "item_bandaid",       "spr_item_bandaid"_sprite,       31},
    {item_puzzlebox,     "item_puzzlebox",     "spr_item_puzzlebox"_sprite,     30},
    {item_coffee,        "item_coffee",        "spr_item_coffee"_sprite,        32},
    {item_cellarkey,     "item_cellarkey",     "spr_item_cellarkey"_sprite,     33},
};
// clang-format on

std::map<std::pair<int, ItemCloseUp::Button>, const Type*>& close_ups() {
    // Built on the first call. `ItemCloseUp` constants in other files may be constructed before
    // this file's own globals, as C++ sets no order between files.
    static std::map<std::pair<int, ItemCloseUp::Button>, const Type*> by_item;
    return by_item;
}

}  // namespace

std::span<const ItemRow> item_table() { return items; }

// A linear search; the pointer leads into the constant table, so nobody has to free it.
// `item_none` has no row and gives null.
const ItemRow* find_item(int number) {
    const ItemRow* row = std::ranges::find(items, number, &ItemRow::number);
    return row == std::end(items) ? nullptr : row;
}

ItemCloseUp::ItemCloseUp(int item, const Type& close_up, Button button) {
    // Only the address is kept, so the type must live as long as the register. A second entry for
    // the same item and button replaces the first.
    close_ups()[{item, button}] = &close_up;
}

void ItemCloseUp::open(int item) {
    // Looks up the Examine entry only; one registered for Use is not opened from here. `find` adds
    // no empty entry for an unknown item, as `[]` would.
    const auto found = close_ups().find({item, Button::examine});
    if (found != close_ups().end()) found->second->create(room_size() * 0.5);
}

void ItemCloseUp::expect(int item) {
    // The player may press either button next, so both entries are looked up, and a missing one is
    // passed over.
    for (const Button button : {Button::examine, Button::use}) {
        if (const auto found = close_ups().find({item, button}); found != close_ups().end())
            found->second->expect_new();
    }
}

}  // namespace vael
