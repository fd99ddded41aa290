#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/geometry.h"
#include "engine/sprite.h"

// Drawing only records. In `draw()` places are room coordinates, in `draw_gui()` screen coordinates.

namespace vael {

class Room;

struct Colour {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    bool operator==(const Colour&) const = default;
};

inline constexpr Colour white{255, 255, 255};
inline constexpr Colour black{0, 0, 0};

enum class Blend { normal, add, multiply };

struct Look {
    double scale_x = 1;  // A negative scale mirrors about the origin.
    double scale_y = 1;
    double angle = 0;
    Colour colour = white;
    double alpha = 1;
    Blend blend = Blend::normal;
    bool operator==(const Look&) const = default;
};

enum class Align { left, centre, right };

struct TextStyle {
    Colour colour = white;
    double alpha = 1;
    Align align = Align::left;
    double scale = 1;
    bool operator==(const TextStyle&) const = default;
};

void draw_sprite(Sprite sprite, Real frame, Point at, const Look& look = {});
// Says that a picture will soon be drawn, so that the display can have it ready.
void expect_sprite(Sprite sprite, Real frame = 0);
// The same for the room's background and everything in it that can be seen, as the room does as it begins:
// for a room that something filling the screen has long hidden, a second or so before it shows again.
void expect_room();
// The same for the room that comes next, as its exit is taken: its background and what it places that can be
// seen, decoded while this room fades, and kept as this room lets go of its pictures. Said again in every
// frame until the room changes, if that is more than a few seconds off.
void expect_room(const Room& next);
// What was said to be soon drawn, and has not been said again since the last frame was drawn, will not be, as
// a film says when it cuts to a shot, having said again what that shot and the next bring.
void forget_expected();
// One line, whose top is at `at.y`.
void draw_text(std::string_view text, Point at, const TextStyle& style = {});
void draw_rect(const Rect& area, Colour colour, double alpha = 1);
// Colours the whole picture so far, as a stained glass would: black stays black.
void draw_tint(Colour colour, double strength);
// Runs `paint` on an off-screen surface the size of the screen, filled with `ground`, and lays that over the
// picture. A dark ground, lights added to it and `Blend::multiply` make a darkness with holes in it.
void draw_surface(Colour ground, Blend blend, const std::function<void()>& paint);
// Paints what `paint` draws once into a picture of `area` (room coordinates, like the places in it), which is
// then laid down as a plain copy for as long as `paint` draws the same. It is opaque: black where nothing is
// drawn. For ground and walls that scroll with the view, in pieces of a few hundred pixels.
void draw_baked(const Rect& area, const std::function<void()>& paint);
// What `paint` draws shows only inside `area`, and costs nothing outside it.
void draw_clipped(const Rect& area, const std::function<void()>& paint);

namespace drawn {

// `shift` is how far the view had moved the place (a shake), so that the painter can tell a picture that
// only shakes from one that changes.
struct Picture {
    const SpriteFrame* frame;
    Point at;
    Look look;
    Point shift{};
    bool operator==(const Picture&) const = default;
};
struct Text {
    std::string text;
    Point at;
    TextStyle style;
    Point shift{};
    bool operator==(const Text&) const = default;
};
struct Fill {
    Rect area;
    Colour colour;
    double alpha;
    Point shift{};
    bool operator==(const Fill&) const = default;
};
struct Tint {
    Colour factor;
    bool operator==(const Tint&) const = default;
};
struct BeginSurface {
    Colour ground;
    bool operator==(const BeginSurface&) const = default;
};
struct EndSurface {
    Blend blend;
    bool operator==(const EndSurface&) const = default;
};

struct BeginBake {
    Rect area;
    Point shift{};
    bool operator==(const BeginBake&) const = default;
};
struct EndBake {
    bool operator==(const EndBake&) const = default;
};
struct BeginClip {
    Rect area;
    Point shift{};
    bool operator==(const BeginClip&) const = default;
};
struct EndClip {
    bool operator==(const EndClip&) const = default;
};

using Command =
    std::variant<Picture, Text, Fill, Tint, BeginSurface, EndSurface, BeginBake, EndBake, BeginClip, EndClip>;

}  // namespace drawn

// One frame's picture, back to front, in screen coordinates and with every alpha above 0 and at most 1.
using DrawList = std::vector<drawn::Command>;

}  // namespace vael
