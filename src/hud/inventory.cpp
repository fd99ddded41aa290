/*
 * Opens, fades and closes the inventory panel, and lists the pieces that a room creates for it.
 * Whether it is open is shared state, changed elsewhere by a pickup and here by close_inventory;
 * the panel's step sees it and raises alpha until the panel is solid. The selection and the use
 * and combine modes are globals too, reset when the store is created, when the panel starts to
 * fade in and when it closes.
 */
#include "hud/inventory.h"

#include <span>

#include "core/layers.h"
#include "core/music.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/inventory_buttons.h"
#include "hud/item_rules.h"
#include "hud/item_table.h"
#include "hud/marker.h"
#include "hud/purse.h"
#include "hud/slot.h"
#include "player/tracker.h"

namespace vael {
namespace {

constexpr Point panel_place{144, 16};
constexpr Point caption_place{416, 82};
// The room's cast creates the first eight slots and the panel creates the rest. Both use this
// number, so no slot is left out or made twice.
constexpr std::size_t slots_in_cast = 8;

// The name tape at the top of the panel.
class Caption : public Instance {
public:
    void created() override { alpha = 0; }

    void step() override {
        frame = language_frame(global.language);
        // The caption has no fade of its own: it copies the panel's alpha, and so hides along with
        // it.
        alpha = obj_inventory.get(&Instance::alpha);
        move_to(view() + caption_place);
    }
};

const Object<Caption> obj_lostnfound{"obj_lostnfound",
                                     {.sprite = "spr_lostnfound"_sprite, .depth = layer::on_inventory}};

}  // namespace

const Object<ItemStore> inv{"inv"};
const Object<InventoryPanel> obj_inventory{"obj_inventory",
                                           {.sprite = "spr_inventory"_sprite, .depth = layer::inventory}};

void ItemStore::created() { global.marked = global.combine = global.use = global.combine2 = global.use2 = 0; }

bool holds_item(int item) {
    const ItemStore* store = inv.first();
    return store && std::ranges::count(*store->invslot, item) > 0;
}

const Room::Cast& inventory_pieces() {
    // Built once, at the first call. The list must stay the same object, since hud_cast takes
    // begin and end from two separate calls.
    static const Room::Cast pieces = [] {
        Room::Cast cast{&obj_inventory};
        for (const SlotType& slot : std::span{slot_types}.first<slots_in_cast>()) cast.push_back(&slot);
        cast.insert(cast.end(), {&obj_use, &obj_combine, &obj_examine});
        return cast;
    }();
    return pieces;
}

void expect_inventory() {
    for (const Type* piece : inventory_pieces()) piece->expect_pictures();
    obj_lostnfound.expect_pictures();
    if (const ItemStore* store = inv.first()) {
        for (const int item : *store->invslot) {
            // An item number without a row in the table is passed over.
            if (const ItemRow* known = find_item(item)) expect_sprite(known->picture);
        }
    }
}

void set_inventory_active(bool active) {
    for (const Type* piece : inventory_pieces()) piece->set_active(active);
}

void hide_inventory() {
    // With alpha back at 0 the panel fades in afresh at the next opening.
    obj_inventory.set(&Instance::alpha, 0);
    for (const InventoryButton* button : {&obj_use, &obj_combine, &obj_examine})
        button->set(&Instance::alpha, 0);
}

void close_inventory() {
    request_pose(Pose::stand);
    global.hideinv = 1;
    global.marked = global.clicked = 0;
    end_use_and_combine();
}

void end_use_and_combine() {
    global.use = global.useswitch = global.combine = global.combineswitch = 0;
    global.use2 = global.useswitch2 = global.combine2 = global.combineswitch2 = 0;
}

void InventoryPanel::created() {
    obj_lostnfound.ensure();
    alpha = 0;
    move_to(panel_place);
    for (const SlotType& slot : std::span{slot_types}.subspan<slots_in_cast>()) slot.create();
}

// A press outside closes it, once it has faded in.
void InventoryPanel::press_anywhere() {
    if (!inventory_open() || alpha != 1 || under_pointer() || obj_hudpurse.under_pointer()) return;
    if (obj_use.under_pointer() || obj_combine.under_pointer() || obj_examine.under_pointer()) return;
    close_inventory();
}

void InventoryPanel::pointer_left() {
    if (inventory_open()) global.introswitch = global.introswitch2 = 0;
}

void InventoryPanel::step() {
    if (!inventory_open()) return;
    // What a button would open with the selected item, or a combination with it, shows the moment it is
    // pressed.
    if (global.marked > item_none) {
        ItemCloseUp::expect(static_cast<int>(global.marked));
        if (global.combine == 1) expect_combination(static_cast<int>(global.marked));
    }
    if (alpha >= 1) return;
    // This holds once in each fade, on the second step, as the first has raised alpha from 0 to
    // exactly this value. The old selection is dropped there and not again, so a later choice
    // survives.
    if (alpha == inventory_fade) {
        global.marked = global.item = global.equip = global.item2 = global.equip2 = 0;
        end_marker();
    }
    alpha += inventory_fade;
    // The steps must add up to exactly 1, or the sound is skipped and press_anywhere never closes
    // the panel. Four steps of 0.25 do; ten of 0.1 fall just short in binary and the next goes
    // past.
    if (alpha == 1) play_effect("snd_hud_purse"_sound);
}

}  // namespace vael
