/*
 * Makes a plain drawing look inked on damp paper: `inked` reads each target pixel from a slightly
 * shifted place in the source and then darkens it, and `tear_edges` lays a ragged, scorched border
 * over an image. Both take their unevenness from one shared set of noise tiles, built on first
 * use. The tiles are looked up by place in game pixels, not by distance from the image's corner,
 * so neighbouring pieces agree. The seed shifts some lookups, so another seed moves the stains and
 * tears.
 */
#include "art/look.h"

#include <numbers>

namespace vael::bake {
namespace {

constexpr float hd_pixel = 1 / hd_scale;

// From 0 to 1, and the same on every machine.
float scatter(unsigned x, unsigned y, unsigned seed) {
    unsigned bits = x * 0x9E3779B1U ^ y * 0x85EBCA77U ^ seed * 0xC2B2AE3DU;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6DU;
    bits = (bits ^ bits >> 12) * 0x297A2D39U;
    // Keeps 24 bits, which a float holds exactly, so the result can be 0 but stays below 1: at
    // most 16777215 / 16777216.
    return static_cast<float>(bits >> 8) / (1 << 24);
}

float mix(float from, float to, float share) { return from + (to - from) * share; }

float smoothstep(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0F, 1.0F);
    return t * t * (3 - 2 * t);
}

// Rounds down, where a plain cast would round -0.3 up to 0. An exact -2 gives -3, which does no
// harm: the fraction left over is then 1, and the blend falls wholly on cell -2.
int whole_part(float value) { return static_cast<int>(value) - (value < 0); }

// A seamless tile of fractal gradient noise, mostly within -0.5 to 0.5.
class Noise {
public:
    Noise(unsigned seed, int waves, int octaves) : waves_(waves), values_(std::size_t{size} * size) {
        // Each octave has twice the waves at half the strength: 24 waves and 2 octaves give 24 at
        // 1 and 48 at 0.5. The factor 16 keeps the octaves' seeds from meeting those of the next
        // tile.
        for (int octave = 0; octave < octaves; ++octave) {
            add_octave(seed * 16 + octave, waves << octave, 1.0F / static_cast<float>(1 << octave));
        }
    }

    // One unit is one of the longest waves.
    float at(float x, float y) const {
        const float u = x * (size / waves_), v = y * (size / waves_);
        const int column = whole_part(u), row = whole_part(v);
        const auto along = [&](int r) { return mix(value(column, r), value(column + 1, r), u - column); };
        return mix(along(row), along(row + 1), v - row);
    }

private:
    static constexpr int size = 256;

    // The mask wraps both ways, -1 to 255 and 256 to 0, and this works only while `size` is a
    // power of two.
    float value(int x, int y) const { return values_[(y & (size - 1)) * size + (x & (size - 1))]; }

    void add_octave(unsigned seed, int waves, float strength) {
        std::vector<std::pair<float, float>> slopes;
        for (int i = 0; i < waves * waves; ++i) {
            const float angle = scatter(i, 0, seed) * 2 * std::numbers::pi_v<float>;
            slopes.emplace_back(std::cos(angle), std::sin(angle));
        }
        for (int i = 0; i < size * size; ++i) {
            const int x = i % size, y = i / size;
            const float u = (x + 0.5F) * waves / size, v = (y + 0.5F) * waves / size;
            const int column = whole_part(u), row = whole_part(v);
            // The slope's index wraps, so the last wave shares its far corners with the first and
            // the tile has no seam. The distance uses the unwrapped corner, or it would span the
            // whole tile.
            const auto corner = [&](int c, int r) {
                const auto [dx, dy] = slopes[r % waves * waves + c % waves];
                return dx * (u - c) + dy * (v - r);
            };
            const auto along = [&](int r) {
                // The eased weight is flat at both ends, which hides the lattice lines that a
                // straight blend would show as creases.
                return mix(corner(column, r), corner(column + 1, r), smoothstep(0, 1, u - column));
            };
            values_[i] += strength * mix(along(row), along(row + 1), smoothstep(0, 1, v - row));
        }
    }

    float waves_;
    std::vector<float> values_;
};

struct Paper {
    Noise sway_x{1, 24, 2}, sway_y{2, 24, 2}, pigment{3, 16, 4}, damp{4, 8, 5}, tooth{5, 64, 2};
};

// Painting threads may call this together: the language builds a local static once, and afterwards
// the tiles are only read.
const Paper& paper() {
    static const Paper tiles;
    return tiles;
}

struct Colour {
    float b, g, r, a;
};

// Blends the four nearest pixels; x = 3.25 takes three quarters of column 3 and one of column 4.
// Places outside the image count as blank, and premultiplied channels can be mixed directly with
// them.
Colour sample(const Image& image, float x, float y) {
    const int column = whole_part(x), row = whole_part(y);
    const float right = x - column, down = y - row;
    const Pixel p00 = image.at_or_blank(column, row), p10 = image.at_or_blank(column + 1, row);
    const Pixel p01 = image.at_or_blank(column, row + 1), p11 = image.at_or_blank(column + 1, row + 1);
    const auto channel = [&](std::uint8_t Pixel::*c) {
        return mix(mix(p00.*c, p10.*c, right), mix(p01.*c, p11.*c, right), down);
    };
    return {channel(&Pixel::b), channel(&Pixel::g), channel(&Pixel::r), channel(&Pixel::a)};
}

// Pigment takes light away, and brown pigment takes more of the blue. A negative amount thins it.
void stain(Colour& colour, float amount, Colour absorbs) {
    // Alpha stays, so the paint covers as much as before. An amount of 0.1 in sepia leaves 0.914
    // of the blue and 0.928 of the red.
    colour.b *= 1 - amount * absorbs.b;
    colour.g *= 1 - amount * absorbs.g;
    colour.r *= 1 - amount * absorbs.r;
}

constexpr Colour sepia{.b = 0.86F, .g = 0.8F, .r = 0.72F};
constexpr Colour mildew{.b = 0.9F, .g = 0.7F, .r = 0.58F};

float wash_at(const Paper& tiles, float x, float y) {
    // Pigment 0.2 gives 0.075 + 0.048 + 0.03 = 0.153; pigment -0.5 gives -0.045, which lightens.
    const float pigment = tiles.pigment.at(x / 34, y / 30);
    const float dried_edge = smoothstep(0.08F, 0.14F, pigment);
    return 0.075F + 0.24F * pigment + 0.03F * dried_edge;
}

// Stains run down the wall, and each has a tide line where it stopped.
float damp_at(const Paper& tiles, float x, float y) {
    const float wet = tiles.damp.at(x / 70, y / 170);
    const float tide_line = 1 - smoothstep(0, 0.035F, std::abs(wet - 0.17F));
    return 0.5F * smoothstep(-0.2F, 0.6F, wet) + 0.075F * tide_line;
}

// 0 on either edge, 1 a few pixels from both.
float freedom(float at, int low_edge, int high_edge) {
    return smoothstep(1, 8, std::min(std::abs(at - low_edge), std::abs(at - high_edge)));
}

Pixel to_pixel(Colour colour) {
    const auto byte = [&](float value) {
        // Thinning can lift a channel above alpha, which premultiplied colour does not allow, so
        // 205 under an alpha of 200 becomes 200.
        return static_cast<std::uint8_t>(std::lrint(std::min(value, colour.a)));
    };
    return {byte(colour.b), byte(colour.g), byte(colour.r), byte(colour.a)};
}

}  // namespace

Image inked(const Image& drawing, Finish finish, Rect canvas, unsigned seed) {
    if (finish == finish::none) return drawing;
    const Paper& tiles = paper();
    const Rect area = drawing.area();
    const float sway = finish.tremble * 1.55F * static_cast<float>(hd_scale);
    // The damp tile repeats after 8 waves of 70 by 170 game pixels, that is 560 by 1360, so the
    // shift can land anywhere in it.
    const float damp_x = scatter(0, 0, seed) * 560, damp_y = scatter(1, 0, seed) * 1360;
    Image result(area);
    for (int row = area.top; row < area.bottom; ++row) {
        const float y = (row + 0.5F) * hd_pixel;
        // Each direction is held only near the edges it could pull ink away from; sliding along an
        // edge opens no gap. An empty canvas has no edges to hold.
        const float sway_y = canvas.empty() ? sway : sway * freedom(y, canvas.top, canvas.bottom);
        for (int column = area.left; column < area.right; ++column) {
            const float x = (column + 0.5F) * hd_pixel;
            const float sway_x = canvas.empty() ? sway : sway * freedom(x, canvas.left, canvas.right);
            Colour colour = sample(drawing, column + sway_x * tiles.sway_x.at(x / 21, y / 21),
                                   row + sway_y * tiles.sway_y.at(x / 21, y / 21));
            if (colour.a < 0.5F) continue;
            const float tooth = 0.075F * tiles.tooth.at(x / 2.3F, y / 1.9F);
            stain(colour, finish.wash * wash_at(tiles, x, y) + finish.grain * tooth, sepia);
            if (finish.damp > 0) stain(colour, finish.damp * damp_at(tiles, x + damp_x, y + damp_y), mildew);
            result.at(column, row) = to_pixel(colour);
        }
    }
    return result;
}

void tear_edges(Image& image, Rect stage, unsigned seed) {
    constexpr float scorch_width = 26, deepest_tear = 16;
    const Paper& tiles = paper();
    const float shift = scatter(2, 0, seed) * 500;
    const Rect area = image.area();
    for (int row = area.top; row < area.bottom; ++row) {
        for (int column = area.left; column < area.right; ++column) {
            const float x = (column + 0.5F) * hd_pixel, y = (row + 0.5F) * hd_pixel;
            float inside = std::min({x - stage.left, stage.right - x, y - stage.top, stage.bottom - y});
            // Noise of -0.5 in both tiles takes off 6.3 pixels, so beyond 42 there is normally
            // nothing to darken, and the lookups are saved.
            if (inside > scorch_width + deepest_tear) continue;
            inside += 11 * tiles.pigment.at((x + shift) / 26, y / 26) + 1.6F * tiles.tooth.at(x / 4, y / 4);
            // The first factor is the tear itself, nothing left below -2 and the whole from 2.5;
            // the second is the scorch behind it. At 13 pixels inside, 0.81 of the picture is
            // left.
            const float left =
                smoothstep(-2, 2.5F, inside) * mix(0.62F, 1, smoothstep(0, scorch_width, inside));
            const float dark = 1 - left;
            const Pixel shade =
                to_pixel({darkness.b * dark, darkness.g * dark, darkness.r * dark, 255 * dark});
            image.at(column, row) = over(shade, image.at(column, row));
        }
    }
}

}  // namespace vael::bake
