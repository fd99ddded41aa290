/*
 * Plays the inventory as a player would: it opens the purse, clicks the slot that holds an item
 * and presses one of the buttons. The commands use, combine and examine all go through
 * apply_button, which does these three steps in that order; use and combine may then click a
 * target or a second slot. holding() builds the condition that asks whether a slot has an item,
 * without clicking anything.
 */
#include "core/story.h"
#include "hud/inventory.h"
#include "hud/inventory_buttons.h"
#include "hud/item_table.h"
#include "hud/purse.h"
#include "hud/slot.h"
#include "playtest/script.h"

namespace vael {
namespace {

// An item is given by its number or by its name, which may go without the "item_".
int parse_item(Words& words) {
    if (words.number_follows()) return static_cast<int>(words.number());
    const std::string name = words.word();
    for (const ItemRow& item : item_table()) {
        // Both "musicbox" and "item_musicbox" find the row named item_musicbox.
        if (item.name == name || item.name == "item_" + name) return item.number;
    }
    throw PlayError("no item is called " + name);
}

void open_inventory(Playthrough& game) {
    const auto purse_ready = [] {
        const Purse* purse = obj_hudpurse.first();
        return purse && purse->x >= 0 && !screen_taken();
    };
    game.until([&] { return inventory_open() || purse_ready(); }, "the purse");
    // An inventory that is open already gets no click, since a click on the purse is also how the
    // walkthrough gets rid of one.
    if (!inventory_open()) game.click(obj_hudpurse);
    // Waits for the fade to finish, for one second's worth of frames and not the usual patience.
    game.until([] { return obj_inventory.get(&Instance::alpha) == 1; }, "the inventory to open",
               frames_per_second);
}

void click_slot(Playthrough& game, int item) {
    const Slot* slot = slot_holding(item);
    if (!slot) throw PlayError("she does not hold item " + std::to_string(item));
    game.click(*slot);
}

void apply_button(Playthrough& game, int item, const Type& button) {
    open_inventory(game);
    click_slot(game, item);
    game.click(button);
}

}  // namespace

void use(Playthrough& game, Words& words) {
    apply_button(game, parse_item(words), obj_use);
    if (!words.empty()) game.click(type_named(words.word()));
}

void combine(Playthrough& game, Words& words) {
    apply_button(game, parse_item(words), obj_combine);
    // The second item is parsed after the button was pressed, so a misspelt one fails with the
    // first already chosen.
    click_slot(game, parse_item(words));
}

void examine(Playthrough& game, Words& words) { apply_button(game, parse_item(words), obj_examine); }

Condition holding(Words& words, bool wanted) {
    const int item = parse_item(words);
    return {[=] { return holds_item(item) == wanted; },
            [=] { return wanted ? "no slot has it" : "a slot has it"; }};
}

}  // namespace vael
