#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "art/geometry.h"

namespace vael::bake {

// Premultiplied, in cairo's order.
struct Pixel {
    std::uint8_t b = 0, g = 0, r = 0, a = 0;
};

// The black around the stage.
constexpr Pixel darkness{.b = 7, .g = 5, .r = 6, .a = 255};

// Cells that know where they lie, so that pieces of one drawing line up without offsets.
template <class Cell>
class Raster {
public:
    Raster() = default;
    explicit Raster(Rect area, Cell fill = {})
        : area_(area), cells_(static_cast<std::size_t>(area.width()) * area.height(), fill) {}

    const Rect& area() const { return area_; }
    Cell& at(int x, int y) { return cells_[index(x, y)]; }
    const Cell& at(int x, int y) const { return cells_[index(x, y)]; }
    Cell at_or_blank(int x, int y) const { return area_.contains(x, y) ? at(x, y) : Cell{}; }
    const std::vector<Cell>& cells() const { return cells_; }

    // The same picture, cut or padded to `area`.
    Raster reframed(Rect area) const {
        Raster result(area);
        const Rect both = intersect(area, area_);
        for (int y = both.top; y < both.bottom; ++y) {
            std::copy_n(&at(both.left, y), both.width(), &result.at(both.left, y));
        }
        return result;
    }

    template <class Test>
    Rect bounds_of(Test test) const {
        Rect bounds;
        for (int y = area_.top; y < area_.bottom; ++y) {
            int left = area_.left, right = area_.right;
            while (left < right && !test(at(left, y))) ++left;
            while (left < right && !test(at(right - 1, y))) --right;
            if (left < right) bounds = unite(bounds, {left, y, right, y + 1});
        }
        return bounds;
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - area_.top) * area_.width() + (x - area_.left);
    }

    Rect area_;
    std::vector<Cell> cells_;
};

using Image = Raster<Pixel>;
using Mask = Raster<std::uint8_t>;  // 0 or 1

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Pen = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Cairo's view of the image's own pixels, with (0, 0) at their top left.
Surface surface_of(Image& image);
Pen pen_on(Image& image);

Pixel over(Pixel top, Pixel bottom);
void lay_over(Image& image, const Image& top);
void lay_atop(Image& image, const Image& top);  // only where `image` is drawn
bool is_opaque(const Image& image);

// The game pixels of `area`, each the mean of the large pixels under it.
Image downsampled(const Image& hd, Rect area);

// The game pixels where a large picture is solid: its shadows and glows do not count.
Mask solid_part(const Image& hd);
Mask grown(const Mask& mask, int radius);

std::string encode_png(const Image& image);  // RGB if it is opaque
// The same pixels as `encode_png` writes, in the simple lossless format that the game reads: about as small,
// and decoded three times as fast. Three channels if it is opaque.
std::string encode_qoi(const Image& image);
std::string encode_pbm(const std::vector<Mask>& masks);

}  // namespace vael::bake
