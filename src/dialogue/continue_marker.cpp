/*
 * Waits for the press that moves a conversation on: one timer starts the marker growing after 30
 * frames, another lets it take presses after ready_after, and a press then hands over to
 * Conversation::go_on().
 */
#include "dialogue/continue_marker.h"

#include "core/layers.h"
#include "core/return_menu.h"
#include "dialogue/conversation.h"
#include "hud/marker.h"

namespace vael {
namespace {

enum Timer { grow_timer, ready_timer };

constexpr int grow_delay = 30;
constexpr double grow_step = 0.1;

}  // namespace

const Object<ContinueMarker> continue_parent{"continue_parent", {.abstract = true}};
const ContinueKind obj_quitdialog{"obj_quitdialog", {}};

Traits ContinueMarker::traits() {
    return {.parent = &continue_parent, .sprite = "spr_quitdialog"_sprite, .depth = layer::speech - 1};
}

void ContinueMarker::created() {
    set_scale(0);
    set_timer(grow_timer, grow_delay);
    set_timer(ready_timer, record().ready_after);
}

void ContinueMarker::on_timer(int timer) { (timer == grow_timer ? growing_ : ready_) = true; }

void ContinueMarker::step() {
    if (growing_ && scale_x < 1) set_scale(scale_x + grow_step);
}

void ContinueMarker::press_anywhere() {
    if (!ready_ || obj_returnmenu.exists()) return;
    // The record and the conversation are still read after this, so the object has to outlive its
    // own remove() until the call returns.
    remove();
    end_marker();
    if (record().pressed) record().pressed();
    conversation->go_on();
}

}  // namespace vael
