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

// Hands down the close-up that examining an item opens. It stands beside that close-up, in its room's file:
//
//     const ItemCloseUp letter{item_graceletter, obj_gracebigletter};
class ItemCloseUp {
public:
    ItemCloseUp(int item, const Type& close_up);

    // Creates it at the room's centre. An item that has none does nothing.
    static void open(int item);
};

}  // namespace vael
