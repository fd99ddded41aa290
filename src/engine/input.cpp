/*
 * Deals queued events out by frames: advance_frame sets the bits that the button queries read, and
 * pointer() adds the view to reach room coordinates.
 */
#include "engine/input.h"

#include "engine/world.h"

namespace vael {

void Input::advance_frame() {
    changed_.reset();
    for (; !queue_.empty(); queue_.pop_front()) {
        const Event& event = queue_.front();
        if (event.pointer) {
            // Returning before the pop keeps the event for the next frame: of press, move,
            // release, the last two wait.
            if (changed_.any()) return;
            pointer_ = *event.pointer;
        } else if (held(event.button) != event.down) {
            if (changed_[bit(event.button)]) return;
            changed_[bit(event.button)] = true;
            held_[bit(event.button)] = event.down;
        }
    }
}

Point Input::stick(double dead_zone) const {
    const Point raw = gamepad.value_or(Point{});
    return {std::abs(raw.x) < dead_zone ? 0 : raw.x, std::abs(raw.y) < dead_zone ? 0 : raw.y};
}

const Input& input() { return world().input; }
Point pointer() { return input().pointer_on_screen() + view(); }

}  // namespace vael
