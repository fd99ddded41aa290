#include "hud/purse.h"

#include "core/layers.h"
#include "core/return_menu.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/hud_piece.h"
#include "hud/inventory.h"
#include "hud/marker.h"
#include "player/heroine.h"

namespace vael {
namespace {

constexpr Point rest{8, 336};
constexpr double hidden_x = -160;
constexpr double leaving_speed = 8;
constexpr double return_speed = 16;

void halt_heroine() {
    end_marker();
    global.stoppedmoving = 1;
    global.movable = 0;
    global.clicked = 0;
    stop_walking();
}

}  // namespace

const Object<Purse> obj_hudpurse{"obj_hudpurse", {.sprite = "spr_hudpurse"_sprite, .depth = layer::hud}};

void Purse::created() {
    global.useswitch = global.useswitch2 = 0;
    global.hideinv = 1;
    move_to(rest);
    set_scale(0.9);
    set_timer(1, 1);
}

void Purse::on_timer(int) {
    if (global.boaty >= later_look::afloat) alpha = 1;
}

void Purse::press() {
    if (obj_returnmenu.exists()) return;
    if (alpha == 1 && global.hideall == 0) {
        halt_heroine();
        if (inventory_open()) {
            close_inventory();
        } else {
            global.hideinv = global.marked = 0;
            end_use_and_combine();
        }
    }
    if (on_press) on_press();
}

void Purse::step() {
    slide();
    link_panel();
    // Made ready as the pointer comes to it, and now and then through a visit, for the room's pictures are
    // let go of at every change and the inventory opens at any time.
    constexpr int inventory_ready_after = 20;  // the room's own pictures first
    constexpr int inventory_ready_every = 300;
    if (!inventory_open() &&
        (under_pointer() || frames_here_ % inventory_ready_every == inventory_ready_after))
        expect_inventory();
    ++frames_here_;
}

// Unlike the other pieces it stays while the inventory is open, being the way to close it.
void Purse::slide() {
    if (hud_sent_away() && x > hidden_x) {
        x = std::max(x - leaving_speed, view().x + hidden_x);
    } else if (hud_may_return() && x < rest.x) {
        x = std::min(x + return_speed, view().x + rest.x);
    }
}

void Purse::link_panel() {
    if (inventory_open()) {
        set_inventory_active(true);
    } else {
        hide_inventory();
    }
    if (global.kisulin < later_look::changed) {
        sprite = inventory_open() ? "spr_hudpurseopen"_sprite : "spr_hudpurse"_sprite;
    }
}

}  // namespace vael
