#pragma once

#include <span>
#include <string_view>

#include "engine/type.h"

namespace vael {

struct ItemRow {
    int number;
    std::string_view name;
    Sprite picture;
    int description = 0;  // Its row of the examine texts; an item without one opens a close-up.
};

std::span<const ItemRow> item_table();
// Null for a number that is no item of this chapter. A save file can hold such numbers.
const ItemRow* find_item(int number);

// Hands down the close-up that examining an item opens, or that using it opens where it is not used on a
// thing. It stands beside that close-up, in its room's file:
//
//     const ItemCloseUp letter{item_graceletter, obj_gracebigletter};
//     const ItemCloseUp box{item_puzzlebox, obj_puzzleboxclosed, ItemCloseUp::Button::use};
class ItemCloseUp {
public:
    enum class Button { examine, use };

    ItemCloseUp(int item, const Type& close_up, Button button = Button::examine);

    // Creates what examining it opens at the room's centre. An item that has none does nothing.
    static void open(int item);
    // The item is selected in the inventory: what its buttons open is made ready.
    static void expect(int item);
};

}  // namespace vael
