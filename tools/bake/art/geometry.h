#pragma once

#include <algorithm>
#include <cmath>

namespace vael::bake {

// The large set of pictures has 9 pixels for every 4 of the game, so the two grids meet every 4.
constexpr double hd_scale = 2.25;
constexpr int grid_step = 4;

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    bool operator==(const Rect&) const = default;
};

inline Rect unite(Rect a, Rect b) {
    if (a.empty() || b.empty()) return a.empty() ? b : a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

inline Rect intersect(Rect a, Rect b) {
    const Rect both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return both.empty() ? Rect{} : both;
}

inline int round_down(double value) { return static_cast<int>(std::floor(value)); }
inline int round_up(double value) { return static_cast<int>(std::ceil(value)); }

// The least rectangle around `area` whose edges fall between pixels in both sets.
inline Rect snapped(Rect area) {
    const auto down = [](double edge) { return round_down(edge / grid_step) * grid_step; };
    return {down(area.left), down(area.top), -down(-area.right), -down(-area.bottom)};
}

// The large pixels that lie wholly within `area`.
inline Rect to_hd(Rect area) {
    return {round_up(area.left * hd_scale), round_up(area.top * hd_scale), round_down(area.right * hd_scale),
            round_down(area.bottom * hd_scale)};
}

// The game pixels of a shape that touches the large pixels of `area`. Where the edge of a game pixel runs
// through the outermost of them, the shape is taken to end there.
inline Rect from_hd(Rect area) {
    const auto first = [](int edge) { return round_up((edge + 1) / hd_scale) - 1; };
    const auto end = [](int edge) { return round_down((edge - 1) / hd_scale) + 1; };
    const int left = first(area.left), top = first(area.top);
    return {left, top, std::max(left + 1, end(area.right)), std::max(top + 1, end(area.bottom))};
}

}  // namespace vael::bake
