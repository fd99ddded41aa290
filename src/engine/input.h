#pragma once

#include <bitset>
#include <deque>
#include <optional>

#include "engine/geometry.h"

namespace vael {

enum class Button {
    left,  // Also a touch.
    right,
    back,  // Backspace, or a phone's back key.
    space,
    pad_1,  // The gamepad's four face buttons.
    pad_2,
    pad_3,
    pad_4,
    pad_left_trigger,
    pad_right_trigger,
    pad_start,
    count
};

// Takes the player's input as it comes and deals it out by frames, so that however quick a tap is, its
// press and its release arrive in different frames and where they happened.
class Input {
public:
    void move_pointer(Point on_screen) { queue_.push_back({.pointer = on_screen}); }
    void set_button(Button button, bool down) { queue_.push_back({.button = button, .down = down}); }
    void advance_frame();

    Point pointer_on_screen() const { return pointer_; }
    bool held(Button button) const { return held_[bit(button)]; }
    bool pressed(Button button) const { return changed_[bit(button)] && held(button); }
    bool released(Button button) const { return changed_[bit(button)] && !held(button); }

    // The left stick with each axis from -1 to 1; an axis inside the dead zone is 0.
    Point stick(double dead_zone) const;
    std::optional<Point> gamepad;  // The raw left stick, while a gamepad is connected.

private:
    struct Event {
        std::optional<Point> pointer;
        Button button = Button::left;
        bool down = false;
    };
    using Buttons = std::bitset<static_cast<std::size_t>(Button::count)>;
    static std::size_t bit(Button button) { return static_cast<std::size_t>(button); }

    std::deque<Event> queue_;
    Point pointer_{-1, -1};
    Buttons held_;
    Buttons changed_;
};

// This frame's input.
const Input& input();
// The pointer in room coordinates.
Point pointer();

}  // namespace vael
