/*
 * Blends, scales, masks and encodes pictures whose colours are premultiplied by alpha. Drawing and
 * blending change an image in place, while downsampled(), solid_part() and grown() build a new
 * one. The encoders write into a string in memory; PNG and QOI first turn each pixel back to
 * straight colour and leave alpha out of a wholly opaque picture.
 */
#include "art/image.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace vael::bake {
namespace {

// Of a picture's greatest alpha. A cast shadow has half.
constexpr double solid_share = 0.6;

// Adding 127 rounds to the nearest: 200 at weight 255 over 100 at weight 127 gives 63827 / 255,
// which is 250.
std::uint8_t mixed(int top, int top_weight, int bottom, int bottom_weight) {
    return static_cast<std::uint8_t>((top * top_weight + bottom * bottom_weight + 127) / 255);
}

template <class Blend>
void blend(Image& image, const Image& top, Blend blend_pixel) {
    // Only the overlap is touched, so the image never grows to fit what is laid on it.
    const Rect both = intersect(image.area(), top.area());
    for (int y = both.top; y < both.bottom; ++y) {
        for (int x = both.left; x < both.right; ++x) {
            if (top.at(x, y).a != 0) image.at(x, y) = blend_pixel(top.at(x, y), image.at(x, y));
        }
    }
}

// The three large pixels under a game pixel along one axis, and how many ninths of it each covers.
struct Tap {
    int at, ninths;
};

std::array<Tap, 3> taps(int game_pixel, int first, int end) {
    const int start = round_down(game_pixel * hd_scale);
    // How many quarters of the first large pixel lie before the game pixel. Game pixel 1 starts at
    // 2.25, so start is 2, phase is 1 and the weights are 3, 4 and 2; they add up to 9 for any
    // phase.
    const int phase = game_pixel * 9 - start * 4;
    // Beyond the picture's edge, its outermost pixel is repeated.
    const auto inside = [&](int at) { return std::clamp(at, first, end - 1); };
    return {{{inside(start), 4 - phase}, {inside(start + 1), 4}, {inside(start + 2), 1 + phase}}};
}

// Red, green, blue and alpha, not premultiplied, as files hold them.
using Straight = std::array<std::uint8_t, 4>;

Straight straight(Pixel pixel) {
    // Alpha 0 must not be divided by, and at 255 both forms are equal. Otherwise 64 at alpha 128
    // becomes 128.
    const bool as_is = pixel.a == 255 || pixel.a == 0;
    const auto channel = [&](int value) {
        return static_cast<std::uint8_t>(as_is ? value
                                               : std::min(255, (value * 255 + pixel.a / 2) / pixel.a));
    };
    return {channel(pixel.r), channel(pixel.g), channel(pixel.b), pixel.a};
}

void append_straight(std::vector<png_byte>& row, Pixel pixel, bool with_alpha) {
    const Straight colour = straight(pixel);
    row.insert(row.end(), colour.begin(), colour.begin() + (with_alpha ? 4 : 3));
}

struct PngWriter {
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, nullptr,
        [](png_structp, png_const_charp why) { throw std::runtime_error(why); }, nullptr);
    png_infop info = png_create_info_struct(png);
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

}  // namespace

Surface surface_of(Image& image) {
    const Rect area = image.area();
    // Nothing is copied: cairo draws straight into the image's cells, so the image must outlive
    // the surface.
    auto* bytes = reinterpret_cast<unsigned char*>(&image.at(area.left, area.top));
    return {cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, area.width(), area.height(),
                                                area.width() * static_cast<int>(sizeof(Pixel))),
            cairo_surface_destroy};
}

// The surface made here is released at once, but the cairo context holds a reference of its own.
Pen pen_on(Image& image) { return {cairo_create(surface_of(image).get()), cairo_destroy}; }

Pixel over(Pixel top, Pixel bottom) {
    // The top colour already contains its alpha, so it has full weight and only the bottom one is
    // scaled down.
    const int rest = 255 - top.a;
    return {mixed(top.b, 255, bottom.b, rest), mixed(top.g, 255, bottom.g, rest),
            mixed(top.r, 255, bottom.r, rest), mixed(top.a, 255, bottom.a, rest)};
}

void lay_over(Image& image, const Image& top) { blend(image, top, over); }

void lay_atop(Image& image, const Image& top) {
    // The top is weighted by the alpha beneath it and that alpha is kept, so the picture's outline
    // stays as it was.
    blend(image, top, [](Pixel light, Pixel lit) {
        const int rest = 255 - light.a;
        return Pixel{mixed(light.b, lit.a, lit.b, rest), mixed(light.g, lit.a, lit.g, rest),
                     mixed(light.r, lit.a, lit.r, rest), lit.a};
    });
}

bool is_opaque(const Image& image) {
    return !image.area().empty() && std::ranges::all_of(image.cells(), [](Pixel p) { return p.a == 255; });
}

Image downsampled(const Image& hd, Rect area) {
    Image result(area);
    // The columns are the same for every row, so they are worked out once.
    std::vector<std::array<Tap, 3>> columns;
    for (int x = area.left; x < area.right; ++x) columns.push_back(taps(x, hd.area().left, hd.area().right));
    // The weights of the nine large pixels add up to 9 x 9 = 81, and 40 rounds to the nearest.
    const auto mean = [](int sum) { return static_cast<std::uint8_t>((sum + 40) / 81); };
    for (int y = area.top; y < area.bottom; ++y) {
        const auto rows = taps(y, hd.area().top, hd.area().bottom);
        for (int x = area.left; x < area.right; ++x) {
            int b = 0, g = 0, r = 0, a = 0;
            for (const Tap row : rows) {
                for (const Tap column : columns[x - area.left]) {
                    const Pixel pixel = hd.at(column.at, row.at);
                    const int weight = row.ninths * column.ninths;
                    b += pixel.b * weight;
                    g += pixel.g * weight;
                    r += pixel.r * weight;
                    a += pixel.a * weight;
                }
            }
            result.at(x, y) = {mean(b), mean(g), mean(r), mean(a)};
        }
    }
    return result;
}

Mask solid_part(const Image& hd) {
    if (hd.area().empty()) return {};
    // With a greatest alpha of 255 the bar is 153, which a shadow of half that strength does not
    // reach. In a wholly transparent picture it is 0, and as the test below is strict, nothing
    // passes.
    const double least = std::ranges::max(hd.cells(), {}, &Pixel::a).a * solid_share;
    Mask mask(from_hd(hd.area()));
    // Each game pixel is judged by the one large pixel under its centre: for game pixel 1 that is
    // 3.375, so 3.
    const auto centre = [](int game_pixel) { return round_down((game_pixel + 0.5) * hd_scale); };
    for (int y = mask.area().top; y < mask.area().bottom; ++y) {
        for (int x = mask.area().left; x < mask.area().right; ++x) {
            mask.at(x, y) = hd.at_or_blank(centre(x), centre(y)).a > least;
        }
    }
    return mask.reframed(mask.bounds_of([](std::uint8_t set) { return set != 0; }));
}

Mask grown(const Mask& mask, int radius) {
    const Rect area = mask.area();
    if (area.empty()) return {};
    Mask result(area.grown(radius));
    for (int dy = -radius; dy <= radius; ++dy) {
        // Adding the radius under the root makes the disc fuller: radius 2 gives rows of 3, 5, 5,
        // 5 and 3. The reach never exceeds the radius, so the run stays within the grown area.
        const int reach = round_down(std::sqrt(radius * radius - dy * dy + radius));
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (mask.at(x, y)) std::fill_n(&result.at(x - reach, y + dy), 2 * reach + 1, 1);
            }
        }
    }
    return result;
}

std::string encode_png(const Image& image) {
    const Rect area = image.area();
    const bool with_alpha = !is_opaque(image);
    std::string bytes;
    const PngWriter writer;
    const auto append = [](png_structp png, png_bytep data, std::size_t size) {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
    };
    // The string is handed to append as its io pointer. In memory there is nothing to flush.
    png_set_write_fn(writer.png, &bytes, append, [](png_structp) {});
    // Grain leaves no repeats worth searching for: runs alone pack as well, several times as fast.
    png_set_filter(writer.png, 0, PNG_FILTER_SUB);
    png_set_compression_strategy(writer.png, Z_RLE);
    png_set_IHDR(writer.png, writer.info, area.width(), area.height(), 8,
                 with_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    std::vector<png_byte> row;
    for (int y = area.top; y < area.bottom; ++y) {
        row.clear();
        for (int x = area.left; x < area.right; ++x) append_straight(row, image.at(x, y), with_alpha);
        png_write_row(writer.png, row.data());
    }
    png_write_end(writer.png, nullptr);
    return bytes;
}

// Each pixel is the one before it again (a run), one of the last 64 colours seen (by a hash of it), a small
// step from the one before, or written out; the file begins with its size and ends with seven zeros and a
// one.
std::string encode_qoi(const Image& image) {
    const Rect area = image.area();
    const bool with_alpha = !is_opaque(image);
    std::string bytes = "qoif";
    const auto put = [&bytes](std::initializer_list<int> values) {
        for (const int value : values) bytes += static_cast<char>(value);
    };
    for (const int length : {area.width(), area.height()})
        put({length >> 24 & 0xff, length >> 16 & 0xff, length >> 8 & 0xff, length & 0xff});
    put({with_alpha ? 4 : 3, 0});

    // A decoder starts from this same table and this same opaque black, so neither can be changed.
    std::array<Straight, 64> seen{};
    Straight before{0, 0, 0, 255};
    int run = 0;
    // A run is stored less one in six bits. Lengths 63 and 64 would give 0xfe and 0xff, which mark
    // written-out colours.
    constexpr int longest_run = 62;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const Straight colour = straight(image.at(x, y));
            if (colour == before) {
                if (++run == longest_run) put({0xc0 | (std::exchange(run, 0) - 1)});
                continue;
            }
            // The run that has just ended must be written before the colour that broke it.
            if (run > 0) put({0xc0 | (std::exchange(run, 0) - 1)});
            const auto [r, g, b, a] = colour;
            const int slot = (r * 3 + g * 5 + b * 7 + a * 11) % 64;
            if (seen[slot] == colour) {
                put({slot});
                before = colour;
                continue;
            }
            seen[slot] = colour;
            // The shorter forms below have no room for alpha, so a change of it needs the full
            // one.
            if (a != before[3]) {
                put({0xff, r, g, b, a});
            } else {
                // Steps wrap around, as a byte does.
                const auto step = [&](std::size_t channel) {
                    // From 250 to 3 is a step of 9, not -247.
                    const int wrapped = (colour[channel] - before[channel]) & 0xff;
                    return wrapped < 128 ? wrapped : wrapped - 256;
                };
                const int red = step(0), green = step(1), blue = step(2);
                const auto within = [](int value, int least, int most) {
                    return value >= least && value <= most;
                };
                if (within(red, -2, 1) && within(green, -2, 1) && within(blue, -2, 1)) {
                    // Two bits for each step, shifted by 2 to be positive: steps of -1, 0 and 1
                    // give 0x5b.
                    put({0x40 | (red + 2) << 4 | (green + 2) << 2 | (blue + 2)});
                } else if (within(green, -32, 31) && within(red - green, -8, 7) &&
                           within(blue - green, -8, 7)) {
                    // Red and blue are stored relative to green: steps of 12, 10 and 7 give 0xaa
                    // and 0xa5.
                    put({0x80 | (green + 32), (red - green + 8) << 4 | (blue - green + 8)});
                } else {
                    put({0xfe, r, g, b});
                }
            }
            before = colour;
        }
    }
    // A run that reaches the last pixel has no other colour to end it.
    if (run > 0) put({0xc0 | (run - 1)});
    put({0, 0, 0, 0, 0, 0, 0, 1});
    return bytes;
}

std::string encode_pbm(const std::vector<Mask>& masks) {
    // The masks are stacked into one tall picture, each read over the area of the first, so the
    // list must not be empty.
    const Rect area = masks.front().area();
    std::string bytes =
        "P4\n" + std::to_string(area.width()) + ' ' + std::to_string(area.height() * masks.size()) + '\n';
    for (const Mask& mask : masks) {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; x += 8) {
                int byte = 0;
                // The leftmost cell goes into the highest bit. A row of 10 cells takes two bytes,
                // the last six bits blank. Cells must be 0 or 1, or they would spill into their
                // neighbours' bits.
                for (int bit = 0; bit < 8; ++bit) byte = byte << 1 | mask.at_or_blank(x + bit, y);
                bytes += static_cast<char>(byte);
            }
        }
    }
    return bytes;
}

}  // namespace vael::bake
