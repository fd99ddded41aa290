// What the painter's files share: the bounds on what it holds and how its layers and pieces reckon, the notes
// it keeps in the painting log, and the few small reckonings of places and alphas that each part makes.

#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <numbers>
#include <string>

#include "engine/draw.h"
#include "platform/machine.h"
#include "platform/sdl.h"

namespace vael::painter_parts {

constexpr double hd_scale = 2.25;
// Pictures that are not on the screen are let go once all together would fill this many screens, or hold this
// many pixels (two screens at 1920 × 1080). What comes back is decoded again, mostly ahead.
constexpr double screens_kept = 4;
constexpr double most_pixels_kept = 4.2e6;
constexpr long text_lifetime = 2;
// Pictures are decoded ahead on threads of their own, up to so many screens of them or pixels (at 1920 × 1080
// the largest backdrop of a film, which pans), and let go of if they have not been shown this many paintings
// after they were expected.
constexpr int decoding_threads = 2;
constexpr double ahead_screens = 2.5;
constexpr double most_pixels_ahead = 3.4e6;
constexpr long expected_lifetime = 600;
// A picture that showed within so many paintings (the frames of a walk, or of a creature that comes and goes)
// is likely to show again soon. It is kept beyond the bound on what is kept for as long as all that is kept,
// with what is being decoded ahead, holds no more than the two bounds together: so that a room whose own
// pictures fill the first bound need not decode its animations again at every turn, and the memory is never
// more than it would be with both bounds full.
constexpr long a_moment = 90;
// Pieces of the room are kept a while after they leave the screen, but no more than fill this many screens.
constexpr double bake_screens = 6;
// All that the painter holds of pictures and pieces of the room keeps to one sum of so many screens (55 MiB
// at 1920 × 1080): what is kept and what is decoded or made ready ahead within their own bounds, the pieces
// of the room in what those leave, and the figures' frames that came back in what is left after that.
constexpr double screens_held = 7;
// A figure's frame, or the set's programme, covers no more than this share of the screen; a backdrop more.
constexpr double largest_figure = 1.0 / 3;
// How far a shake takes the view from where it rests: the layer reaches this far beyond the screen, in whole
// pixels, so that a still layer lands exactly where its pictures would.
constexpr double shake_room = 16;
// SDL blends a picture with alpha in its pixels, or one below alpha 1, scaled or turned, about so many times
// slower than it copies an opaque one.
constexpr double baking_cost = 4;
// A layer of fewer commands is not worth its screen of pixels.
constexpr std::size_t worth_a_layer = 2;

inline int rounded(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// Notes in the painting log what was done from its making to its end, and how long it took.
class Timed {
public:
    explicit Timed(const char* what, const std::string& of = {}) {
        if (painting_log().on) {
            what_ = of.empty() ? std::string{what} : std::string{what} + ' ' + of;
            began_ = std::chrono::steady_clock::now();
        }
    }
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;
    ~Timed() {
        if (what_.empty() || !painting_log().on) return;
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began_;
        painting_log().entries.push_back({std::move(what_), took.count()});
    }

private:
    std::string what_;
    std::chrono::steady_clock::time_point began_;
};

inline double own_milliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec * 1000.0 + time.tv_nsec / 1e6;
}

// What the game's thread spends blocked while a picture is taken from the decoder: the wall time less its
// own.
class Waited {
public:
    Waited() = default;
    Waited(const Waited&) = delete;
    Waited& operator=(const Waited&) = delete;
    ~Waited() {
        const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - began_;
        painting_log().waited += std::max(0.0, wall.count() - (own_milliseconds() - own_));
    }

private:
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
    double own_ = own_milliseconds();
};

inline Uint8 alpha_byte(double alpha) { return static_cast<Uint8>(rounded(alpha * SDL_ALPHA_OPAQUE)); }

// The area that a picture covers before it is turned.
inline Rect upright_area(const drawn::Picture& picture) {
    const Rect& own = picture.frame->rect;
    const Look& look = picture.look;
    const Point size{own.width * std::abs(look.scale_x), own.height * std::abs(look.scale_y)};
    const Point centre =
        picture.at + rotated({own.centre().x * look.scale_x, own.centre().y * look.scale_y}, look.angle);
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Where a picture drawn into `target` lands once turned by `degrees` clockwise about the target's middle.
// Reckoned from the target's corner, so that the pixels fall alike wherever it lies.
inline SDL_Rect turned_bounds(const SDL_Rect& target, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const double cosine = std::abs(std::cos(radians));
    const double sine = std::abs(std::sin(radians));
    const double middle_x = target.w / 2.0;
    const double middle_y = target.h / 2.0;
    const double half_width = (cosine * target.w + sine * target.h) / 2;
    const double half_height = (sine * target.w + cosine * target.h) / 2;
    const int left = static_cast<int>(std::floor(middle_x - half_width));
    const int top = static_cast<int>(std::floor(middle_y - half_height));
    return {target.x + left, target.y + top, static_cast<int>(std::ceil(middle_x + half_width)) - left,
            static_cast<int>(std::ceil(middle_y + half_height)) - top};
}

// A picture with alpha in its pixels that is smaller than this is blended whole: its spans would save less
// than they cost to find and keep.
constexpr int fewest_pixels_spanned = 65'536;

}  // namespace vael::painter_parts
