/*
 * Runs the three buttons under the panel, which act on the item in `global.marked`. A press plays
 * the click sound and calls the function in the button's record. That function does little itself:
 * it raises globals such as `use` and `combine`, and other code acts on them later. Use and
 * Combine need chapter 1, while Examine describes an item in other chapters too. Old text is
 * cleared before a new flag is raised, since the clearing lowers the same flags.
 */
#include "hud/inventory_buttons.h"

#include "core/layers.h"
#include "core/music.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/inventory.h"
#include "hud/item_table.h"
#include "player/tracker.h"
#include "text/message_line.h"

namespace vael {
namespace {

namespace thought {
constexpr int letter_is_not_for_using = 389;
constexpr int letter_is_not_for_combining = 390;
}  // namespace thought

constexpr int crayon_in_chapter_two = 36;  // A description on that chapter's message line.

// Makes way for a prompt or a description, which every other kind of text would outrank.
void clear_message_line() {
    // `use` and `combine` are lowered below as well, so a caller must raise its own flag after
    // this call.
    end_nowork_line();
    global.message = global.hidetext = global.redrumtext = global.examineswitch = 0;
    global.use = global.useswitch = global.combine = global.combineswitch = global.introswitch = 0;
}

void keep_letter(int thought) {
    global.useswitch = global.combine = global.combineswitch = global.marked = 0;
    show_thought(thought);
}

// A press is refused while an earlier use still waits, since `use` must be 0, and when nothing is
// selected.
void use_selected_item() {
    global.stoppedmoving = 1;
    if (global.chapter != 1 || global.use != 0 || global.marked <= item_none) return;
    request_pose(Pose::stand);
    clear_message_line();

    if (global.marked == item_graceletter) {
        keep_letter(thought::letter_is_not_for_using);
    } else if (global.marked == item_puzzlebox) {
        global.hideinv = 1;
        global.marked = item_none;
        global.showpuzzlebox = lock_box::shown;
    } else if (global.marked == item_musicbox) {
        global.use = 1;  // Its slot opens it.
    } else {
        global.use = global.useswitch = 1;
        global.stringpos = 0;
        // `marked` keeps its value through the closing, as it names the item in hand.
        obj_use.set_timer(0, 1);
    }
}

void combine_selected_item() {
    if (global.chapter != 1 || global.marked <= item_none) return;
    // The letter is refused before anything is cleared, so `combine` is never raised for it.
    if (global.marked == item_graceletter) return keep_letter(thought::letter_is_not_for_combining);
    clear_message_line();
    global.combine = global.combineswitch = 1;
    restart_text();
}

// The special cases come first because the table would answer otherwise: the crayon has
// description 3, which chapter 2 must not show. After them the needle shows its text 5, while the
// drawing, with 0, opens a close-up.
void describe(const ItemRow& item) {
    const bool from_her_family = item.number == item_familyphoto || item.number == item_graceletter;
    if (from_her_family && global.kisulin == later_look::changed) {
        restart_text();  // In that look she has only a later chapter's words for them.
    } else if (item.number == item_greencrayon && global.chapter == 2) {
        global.examineswitch2 = crayon_in_chapter_two;
        restart_text();
    } else if (item.description > 0) {
        show_description(item.description);
    } else {
        ItemCloseUp::open(item.number);
    }
}

}  // namespace

const InventoryButton obj_use{"obj_use", {{184, 368}, use_selected_item}, {.sprite = "spr_use"_sprite}};
const InventoryButton obj_combine{
    "obj_combine", {{348, 368}, combine_selected_item}, {.sprite = "spr_combine"_sprite}};
const InventoryButton obj_examine{
    "obj_examine", {{516, 368}, examine_selected_item}, {.sprite = "spr_examine"_sprite}};

void click_inventory_button() {
    global.clicked = 0;
    play_effect("snd_inv_button"_sound);
}

void examine_selected_item() {
    // With nothing selected there is no row and nothing is described, but in chapter 1 the flags
    // below are still lowered.
    if (const ItemRow* item = find_item(static_cast<int>(global.marked))) describe(*item);
    if (global.chapter != 1) return;
    end_nowork_line();
    global.message = global.hidetext = global.redrumtext = global.item = global.equip = 0;
    global.use = global.useswitch = global.combine = global.combineswitch = 0;
}

void InventoryButtonInstance::created() {
    move_to(record().place);
    depth = layer::on_inventory;
    alpha = 0;
}

// The panel closes on an item in hand one frame late, so that the press on Use does not also start a walk.
void InventoryButtonInstance::on_timer(int) {
    global.movable = global.hideinv = 1;
    global.clicked = 0;
}

void InventoryButtonInstance::press() {
    // The buttons exist while the panel is closed, so each press has to ask.
    if (!inventory_open()) return;
    click_inventory_button();
    record().act();
}

void InventoryButtonInstance::step() {
    if (!inventory_open()) return;
    frame = language_frame(global.language);
    // From 0, steps of 0.2 reach full opacity in five frames.
    if (alpha < 1) alpha += inventory_fade;
}

}  // namespace vael
