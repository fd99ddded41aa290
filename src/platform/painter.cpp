#include "platform/painter.h"

#include <SDL_image.h>
#include <malloc.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>

#include "engine/catalogue.h"
#include "engine/text.h"
#include "platform/machine.h"
#include "platform/picture_file.h"

namespace vael {
namespace {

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

// Where the layer is painted from: the view at rest, which is (0, 0) but in a room whose view follows
// someone. There a layer holds only until the view moves further than a shake would take it.
Point layer_origin(Point shift) {
    return std::abs(shift.x) <= shake_room && std::abs(shift.y) <= shake_room ? Point{} : shift;
}

int rounded(double value) { return static_cast<int>(std::floor(value + 0.5)); }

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

double own_milliseconds() {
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

SDL_BlendMode blend_mode(Blend blend) {
    switch (blend) {
    case Blend::add: return SDL_BLENDMODE_ADD;
    case Blend::multiply: return SDL_BLENDMODE_MOD;
    case Blend::normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 alpha_byte(double alpha) { return static_cast<Uint8>(rounded(alpha * SDL_ALPHA_OPAQUE)); }

void modulate(SDL_Texture* texture, Colour colour, double alpha) {
    SDL_SetTextureColorMod(texture, colour.red, colour.green, colour.blue);
    SDL_SetTextureAlphaMod(texture, alpha_byte(alpha));
}

sdl::Owned<SDL_Surface> resized(sdl::Owned<SDL_Surface> picture, int width, int height) {
    if (picture->w == width && picture->h == height) return picture;
    auto result = sdl::own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture->format->format),
                           "scale a picture");
    SDL_SoftStretchLinear(picture.get(), nullptr, result.get(), nullptr);
    return result;
}

// The area that a picture covers before it is turned.
Rect upright_area(const drawn::Picture& picture) {
    const Rect& own = picture.frame->rect;
    const Look& look = picture.look;
    const Point size{own.width * std::abs(look.scale_x), own.height * std::abs(look.scale_y)};
    const Point centre =
        picture.at + rotated({own.centre().x * look.scale_x, own.centre().y * look.scale_y}, look.angle);
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// What a command lays over whole, hiding all that lies beneath it there, if it does: a solid fill, or an
// opaque picture laid plainly.
std::optional<Rect> hiding_area(const drawn::Command& command) {
    if (const auto* fill = std::get_if<drawn::Fill>(&command))
        return fill->alpha >= 1 ? std::optional{fill->area} : std::nullopt;
    const auto* picture = std::get_if<drawn::Picture>(&command);
    if (!picture || !picture->frame->opaque || picture->look.alpha < 1 || picture->look.angle != 0 ||
        picture->look.blend != Blend::normal) {
        return std::nullopt;
    }
    return upright_area(*picture);
}

bool hides_everything(const drawn::Command& command) {
    const std::optional<Rect> area = hiding_area(command);
    return area && area->left <= 0 && area->top <= 0 && area->right() >= screen.width &&
           area->bottom() >= screen.height;
}

bool begins_group(const drawn::Command& command) {
    return std::holds_alternative<drawn::BeginSurface>(command) ||
           std::holds_alternative<drawn::BeginBake>(command) ||
           std::holds_alternative<drawn::BeginClip>(command);
}

bool ends_group(const drawn::Command& command) {
    return std::holds_alternative<drawn::EndSurface>(command) ||
           std::holds_alternative<drawn::EndBake>(command) || std::holds_alternative<drawn::EndClip>(command);
}

// The last command that hides all before it, if there is one.
std::optional<std::size_t> backdrop_of(const DrawList& picture) {
    std::optional<std::size_t> backdrop;
    bool in_group = false;
    for (std::size_t index = 0; index < picture.size(); ++index) {
        const drawn::Command& command = picture[index];
        if (begins_group(command)) in_group = true;
        if (ends_group(command)) in_group = false;
        if (!in_group && hides_everything(command)) backdrop = index;
    }
    return backdrop;
}

#ifdef __SSE2__
// x / 255, rounded down, for every x below 65536: (x × 0x8081) / 2^23.
__m128i divided_by_255(__m128i product) {
    return _mm_srli_epi16(_mm_mulhi_epu16(product, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// For a share between 0 and 255, what a channel times it over 255, rounded down, is in 65536ths: the high
// half of the channel times this is that, exactly, for every channel.
__m128i share_of_255(int share) { return _mm_set1_epi16(static_cast<short>(share * 65536 / 255 + 1)); }

// Four pixels with alpha of their own laid over four of the screen's, as `laid` lays one: the clear ones
// leave the screen's, the solid ones cover it, and the rest are mixed by their alpha.
__m128i laid_four(__m128i over, __m128i under) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i solid = _mm_set1_epi32(static_cast<int>(0xff000000U));
    const auto mixed = [&](__m128i top, __m128i bottom) {
        const __m128i each = _mm_shufflehi_epi16(_mm_shufflelo_epi16(top, 0xff), 0xff);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(top, each), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(bottom, _mm_sub_epi16(full, each)), 8));
    };
    const __m128i alphas = _mm_and_si128(over, solid);
    const __m128i clear = _mm_cmpeq_epi32(alphas, zero);
    const __m128i covering = _mm_cmpeq_epi32(alphas, solid);
    __m128i result = _mm_packus_epi16(mixed(_mm_unpacklo_epi8(over, zero), _mm_unpacklo_epi8(under, zero)),
                                      mixed(_mm_unpackhi_epi8(over, zero), _mm_unpackhi_epi8(under, zero)));
    result = _mm_or_si128(_mm_and_si128(covering, over), _mm_andnot_si128(covering, result));
    return _mm_or_si128(_mm_and_si128(clear, under), _mm_andnot_si128(clear, result));
}
#endif

#ifdef __x86_64__
// Stains eight pixels at a time, as `stain` stains four, where the processor can: the tint over the whole
// screen is the costliest pass of an insane room's painting. Gives how many bytes of the row it stained.
[[gnu::target("avx2")]] int stain_eights(std::uint8_t* row, int bytes,
                                         const std::array<std::uint16_t, 4>& factor) {
    const auto times = [&factor](std::size_t channel) { return static_cast<short>(factor.at(channel)); };
    const __m256i by =
        _mm256_setr_epi16(times(0), times(1), times(2), times(3), times(0), times(1), times(2), times(3),
                          times(0), times(1), times(2), times(3), times(0), times(1), times(2), times(3));
    const __m256i zero = _mm256_setzero_si256();
    // x / 255, rounded down, as `divided_by_255` takes it.
    const __m256i over_255 = _mm256_set1_epi16(static_cast<short>(0x8081));
    int at = 0;
    for (; at + 32 <= bytes; at += 32) {
        auto* eight = reinterpret_cast<__m256i*>(row + at);
        const __m256i was = _mm256_loadu_si256(eight);
        // Unpacking and packing both work within each half, so every byte comes back to its place.
        const __m256i low = _mm256_srli_epi16(
            _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(was, zero), by), over_255), 7);
        const __m256i high = _mm256_srli_epi16(
            _mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(was, zero), by), over_255), 7);
        _mm256_storeu_si256(eight, _mm256_packus_epi16(low, high));
    }
    return at;
}

// x / 255, rounded down, as `divided_by_255` takes it, for sixteen channels.
[[gnu::target("avx2")]] inline __m256i over_255(__m256i product) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(product, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Four pixels over four in each half, in 16 bits a channel, as `blend_over` blends them at alpha `own`.
[[gnu::target("avx2")]] inline __m256i blended_halves(__m256i over, __m256i under, __m256i own) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i each = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(over, 0xff), 0xff);
    const __m256i shown = over_255(_mm256_mullo_epi16(each, own));
    return _mm256_add_epi16(over_255(_mm256_mullo_epi16(over, shown)),
                            over_255(_mm256_mullo_epi16(under, _mm256_sub_epi16(full, shown))));
}

// The eight pixels of a row from its `x`-th on, read backwards where the picture is mirrored across, `from`
// then being the row's last.
[[gnu::target("avx2")]] inline __m256i eight_of(const Uint32* from, int x, bool across) {
    if (!across) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    const __m256i backwards = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from - x - 7)),
                                       backwards);
}

// Blends a row of pixels with alpha of their own, at an alpha of the picture's, over the screen's, eight at a
// time, as `blend_over` blends four: the pixel's alpha times the picture's, then each channel moved that far
// over, every product over 255 rounded down. Eight clear pixels leave the screen's. Read backwards where the
// picture is mirrored across, `from` then being the last of the eight. Gives how many pixels it blended.
[[gnu::target("avx2")]] int blend_eights(const Uint32* from, Uint32* to, int count, Uint8 alpha,
                                         bool across) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i own = _mm256_set1_epi16(alpha);
    const __m256i solid = _mm256_set1_epi32(static_cast<int>(0xff000000U));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i over = eight_of(from, x, across);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(over, solid), zero)) == -1) continue;
        auto* eight = reinterpret_cast<__m256i*>(to + x);
        const __m256i under = _mm256_loadu_si256(eight);
        const __m256i low =
            blended_halves(_mm256_unpacklo_epi8(over, zero), _mm256_unpacklo_epi8(under, zero), own);
        const __m256i high =
            blended_halves(_mm256_unpackhi_epi8(over, zero), _mm256_unpackhi_epi8(under, zero), own);
        _mm256_storeu_si256(eight, _mm256_packus_epi16(low, high));
    }
    return x;
}

// Four pixels laid over four in each half, in 16 bits a channel, as `laid_four` mixes them.
[[gnu::target("avx2")]] inline __m256i laid_halves(__m256i top, __m256i bottom) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i each = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(top, 0xff), 0xff);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(top, each), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(bottom, _mm256_sub_epi16(full, each)), 8));
}

// Lays a row of pixels with alpha of their own over the screen's, eight at a time, as `laid_four` lays four,
// read backwards where the picture is mirrored across, as `blend_eights` reads it. Gives how many it laid.
[[gnu::target("avx2")]] int lay_eights(const Uint32* from, Uint32* to, int count, bool across = false) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i solid = _mm256_set1_epi32(static_cast<int>(0xff000000U));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i over = eight_of(from, x, across);
        const __m256i alphas = _mm256_and_si256(over, solid);
        const __m256i clear = _mm256_cmpeq_epi32(alphas, zero);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        auto* eight = reinterpret_cast<__m256i*>(to + x);
        const __m256i covering = _mm256_cmpeq_epi32(alphas, solid);
        if (_mm256_movemask_epi8(covering) == -1) {
            _mm256_storeu_si256(eight, over);
            continue;
        }
        const __m256i under = _mm256_loadu_si256(eight);
        const __m256i result = _mm256_packus_epi16(
            laid_halves(_mm256_unpacklo_epi8(over, zero), _mm256_unpacklo_epi8(under, zero)),
            laid_halves(_mm256_unpackhi_epi8(over, zero), _mm256_unpackhi_epi8(under, zero)));
        _mm256_storeu_si256(eight,
                            _mm256_blendv_epi8(_mm256_blendv_epi8(result, over, covering), under, clear));
    }
    return x;
}

// Moves each channel of eight pixels at a time toward the veil's, as `veil_over` moves four. Gives how many
// it veiled.
[[gnu::target("avx2")]] int veil_eights(Uint32* row, int count, Colour colour, Uint8 alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i toward =
        _mm256_setr_epi16(colour.blue, colour.green, colour.red, 0, colour.blue, colour.green, colour.red, 0,
                          colour.blue, colour.green, colour.red, 0, colour.blue, colour.green, colour.red, 0);
    const __m256i share = _mm256_set1_epi16(static_cast<short>(alpha * 128));
    const __m256i fourth = _mm256_set1_epi32(static_cast<int>(0xff000000U));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        auto* eight = reinterpret_cast<__m256i*>(row + x);
        const __m256i under = _mm256_loadu_si256(eight);
        const __m256i low = _mm256_unpacklo_epi8(under, zero);
        const __m256i high = _mm256_unpackhi_epi8(under, zero);
        const __m256i result = _mm256_packus_epi16(
            _mm256_add_epi16(low,
                             _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(toward, low), 1), share)),
            _mm256_add_epi16(
                high, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(toward, high), 1), share)));
        _mm256_storeu_si256(
            eight, _mm256_or_si256(_mm256_and_si256(under, fourth), _mm256_andnot_si256(fourth, result)));
    }
    return x;
}

const bool has_avx2 = __builtin_cpu_supports("avx2");
#endif

// Stains the pixels of `area` as SDL's multiplying fill does, each channel times the tint's over 255, rounded
// down, and four pixels at a time where it can: SDL takes five times as long.
void stain(SDL_Surface& pixels, const SDL_Rect& area, Colour tint) {
    const auto& format = *pixels.format;
    const auto shift_of = [](Uint32 mask) { return mask == 0 ? 0 : __builtin_ctz(mask) / 8; };
    std::array<std::uint16_t, 4> factor{SDL_ALPHA_OPAQUE, SDL_ALPHA_OPAQUE, SDL_ALPHA_OPAQUE,
                                        SDL_ALPHA_OPAQUE};
    factor.at(static_cast<std::size_t>(shift_of(format.Rmask))) = tint.red;
    factor.at(static_cast<std::size_t>(shift_of(format.Gmask))) = tint.green;
    factor.at(static_cast<std::size_t>(shift_of(format.Bmask))) = tint.blue;
    const auto divided = [](unsigned product) { return static_cast<std::uint8_t>(product / 255); };
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = static_cast<std::uint8_t*>(pixels.pixels) +
                    static_cast<std::ptrdiff_t>(y) * pixels.pitch + static_cast<std::ptrdiff_t>(area.x) * 4;
        const int bytes = area.w * 4;
        int at = 0;
#ifdef __x86_64__
        if (has_avx2) at = stain_eights(row, bytes, factor);
#endif
#ifdef __SSE2__
        const __m128i times = _mm_setr_epi16(static_cast<short>(factor[0]), static_cast<short>(factor[1]),
                                             static_cast<short>(factor[2]), static_cast<short>(factor[3]),
                                             static_cast<short>(factor[0]), static_cast<short>(factor[1]),
                                             static_cast<short>(factor[2]), static_cast<short>(factor[3]));
        const __m128i zero = _mm_setzero_si128();
        for (; at + 16 <= bytes; at += 16) {
            auto* four = reinterpret_cast<__m128i*>(row + at);
            const __m128i was = _mm_loadu_si128(four);
            const __m128i low = divided_by_255(_mm_mullo_epi16(_mm_unpacklo_epi8(was, zero), times));
            const __m128i high = divided_by_255(_mm_mullo_epi16(_mm_unpackhi_epi8(was, zero), times));
            _mm_storeu_si128(four, _mm_packus_epi16(low, high));
        }
#endif
        for (; at < bytes; ++at)
            row[at] = divided(row[at] * unsigned{factor[static_cast<std::size_t>(at % 4)]});
    }
}

// One pixel of a picture over one of the screen, as SDL blends them: its alpha (that of the pixel, unless the
// picture is opaque) times the picture's, then each channel moved that far over, every product over 255
// rounded down.
Uint32 blended(Uint32 from, Uint32 to, Uint8 alpha, bool opaque) {
    const Uint32 shown = (opaque ? 255 : from >> 24) * alpha / 255;
    Uint32 result = 0;
    for (const int shift : {0, 8, 16}) {
        const Uint32 over = (from >> shift & 0xff) * shown / 255;
        const Uint32 under = (to >> shift & 0xff) * (255 - shown) / 255;
        result |= (over + under) << shift;
    }
    return result;
}

// As SDL lays a pixel with an alpha of its own and none of the picture's: a clear one leaves the screen's, a
// solid one covers it, and between, each channel is the picture's times the alpha plus the screen's times the
// rest, each over 256 rounded down.
Uint32 laid(Uint32 from, Uint32 to) {
    const Uint32 alpha = from >> 24;
    if (alpha == 0) return to;
    if (alpha == SDL_ALPHA_OPAQUE) return from;
    Uint32 result = 0;
    for (const int shift : {0, 8, 16}) {
        const Uint32 over = (from >> shift & 0xff) * alpha >> 8;
        const Uint32 under = (to >> shift & 0xff) * (255 - alpha) >> 8;
        result |= (over + under) << shift;
    }
    return result;
}

// As SDL lays an opaque tile with an alpha of its own: each channel moves that far toward the veil's.
Uint32 veiled(Uint32 pixel, Uint32 veil) {
    const int alpha = static_cast<int>(veil >> 24);
    Uint32 result = pixel & 0xff000000U;
    for (const int shift : {0, 8, 16}) {
        const int channel = static_cast<int>(pixel >> shift & 0xff);
        const int toward = static_cast<int>(veil >> shift & 0xff);
        result |= static_cast<Uint32>(channel + ((toward - channel) * alpha >> 8)) << shift;
    }
    return result;
}

// Lays a picture with alpha in its pixels and an alpha of its own over `area` of the screen's pixels, as
// SDL's blitter for it does (its alpha times the picture's, then each channel moved that far over, every
// product over 255 rounded down), mirrored as `flip` says, and four pixels at a time where it can: SDL takes
// five times as long. An opaque picture is laid as SDL lays one with an alpha of its own, as it lays a veil.
// `target` is where the whole picture lands; `area` lies inside it.
void blend_over(SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target, const Uint32* picture,
                int picture_row, Uint8 alpha, int flip, bool opaque) {
    const bool across = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool down = (flip & SDL_FLIP_VERTICAL) != 0;
    const bool laying = alpha == SDL_ALPHA_OPAQUE && !opaque;
    const auto one = [alpha, opaque, laying](Uint32 from, Uint32 to) {
        if (opaque) return veiled(to, Uint32{alpha} << 24 | (from & 0xffffffU));
        return laying ? laid(from, to) : blended(from, to, alpha, opaque);
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int from_y = down ? target.y + target.h - 1 - y : y - target.y;
        const Uint32* from = picture + static_cast<std::ptrdiff_t>(from_y) * picture_row;
        auto* to = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels.pixels) +
                                             static_cast<std::ptrdiff_t>(y) * pixels.pitch);
        // The picture's column under the screen's column x.
        const auto column = [&](int x) { return across ? target.x + target.w - 1 - x : x - target.x; };
        int x = area.x;
#ifdef __x86_64__
        // What moves over a room: a figure that fades, or one with alpha in its pixels at alpha 1.
        if (has_avx2 && !opaque && !laying)
            x += blend_eights(from + column(x), to + x, area.w, alpha, across);
        if (has_avx2 && laying) x += lay_eights(from + column(x), to + x, area.w, across);
#endif
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i own = _mm_set1_epi16(alpha);
        const __m128i full = _mm_set1_epi16(255);
        // An opaque picture moves every channel by the same share, in one product each way.
        const bool even = opaque && alpha > 0 && alpha < SDL_ALPHA_OPAQUE;
        const __m128i over_share = share_of_255(alpha);
        const __m128i under_share = share_of_255(SDL_ALPHA_OPAQUE - alpha);
        const auto two = [&](__m128i over, __m128i under) {
            if (even)
                return _mm_add_epi16(_mm_mulhi_epu16(over, over_share), _mm_mulhi_epu16(under, under_share));
            const __m128i each = opaque ? full : _mm_shufflehi_epi16(_mm_shufflelo_epi16(over, 0xff), 0xff);
            const __m128i shown = divided_by_255(_mm_mullo_epi16(each, own));
            return _mm_add_epi16(divided_by_255(_mm_mullo_epi16(over, shown)),
                                 divided_by_255(_mm_mullo_epi16(under, _mm_sub_epi16(full, shown))));
        };
        const __m128i solid = _mm_set1_epi32(static_cast<int>(0xff000000U));
        // (c - d) × 2 × alpha × 128 / 65536 is (c - d) × alpha / 256, and every factor fits in 16 bits.
        const __m128i share = _mm_set1_epi16(static_cast<short>(alpha * 128));
        const auto toward = [&](__m128i over, __m128i under) {
            const __m128i apart = _mm_slli_epi16(_mm_sub_epi16(over, under), 1);
            return _mm_add_epi16(under, _mm_mulhi_epi16(apart, share));
        };
        for (; x + 4 <= area.x + area.w; x += 4) {
            __m128i over = _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(from + (across ? column(x + 3) : column(x))));
            if (across) over = _mm_shuffle_epi32(over, 0x1b);
            auto* four = reinterpret_cast<__m128i*>(to + x);
            if (opaque) {
                const __m128i under = _mm_loadu_si128(four);
                const __m128i result =
                    _mm_packus_epi16(toward(_mm_unpacklo_epi8(over, zero), _mm_unpacklo_epi8(under, zero)),
                                     toward(_mm_unpackhi_epi8(over, zero), _mm_unpackhi_epi8(under, zero)));
                // The screen's fourth byte stays its own, as SDL leaves it.
                _mm_storeu_si128(four,
                                 _mm_or_si128(_mm_and_si128(under, solid), _mm_andnot_si128(solid, result)));
                continue;
            }
            if (laying) {
                // Four clear pixels leave the screen's, four solid ones cover it.
                const __m128i alphas = _mm_and_si128(over, solid);
                const __m128i clear = _mm_cmpeq_epi32(alphas, zero);
                const __m128i covering = _mm_cmpeq_epi32(alphas, solid);
                if (_mm_movemask_epi8(clear) == 0xffff) continue;
                if (_mm_movemask_epi8(covering) == 0xffff) {
                    _mm_storeu_si128(four, over);
                    continue;
                }
                _mm_storeu_si128(four, laid_four(over, _mm_loadu_si128(four)));
                continue;
            }
            // Four clear pixels leave the screen's.
            if (!opaque && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(over, solid), zero)) == 0xffff)
                continue;
            const __m128i under = _mm_loadu_si128(four);
            const __m128i low = two(_mm_unpacklo_epi8(over, zero), _mm_unpacklo_epi8(under, zero));
            const __m128i high = two(_mm_unpackhi_epi8(over, zero), _mm_unpackhi_epi8(under, zero));
            _mm_storeu_si128(four, _mm_packus_epi16(low, high));
        }
#endif
        for (; x < area.x + area.w; ++x) to[x] = one(from[column(x)], to[x]);
    }
}

// Lays a row of pixels with alpha of their own over the screen's, as `blend_over` lays them at alpha 1, for a
// run too short to be worth all that it makes ready.
void lay_run(const Uint32* from, Uint32* to, int count) {
    int x = 0;
#ifdef __x86_64__
    if (has_avx2) x = lay_eights(from, to, count);
#endif
#ifdef __SSE2__
    for (; x + 4 <= count; x += 4) {
        auto* four = reinterpret_cast<__m128i*>(to + x);
        _mm_storeu_si128(four, laid_four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)),
                                         _mm_loadu_si128(four)));
    }
#endif
    for (; x < count; ++x) to[x] = laid(from[x], to[x]);
}

// Lays a picture with alpha in its pixels as `blend_over` does, but only where its spans say it shows: at
// alpha 1 and not mirrored across, a solid run is copied and any other laid by `lay_run`; otherwise each run
// is blended.
void lay_spans(SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target, const Uint32* picture,
               int picture_row, Uint8 alpha, int flip, const Spans& spans) {
    const bool across = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool down = (flip & SDL_FLIP_VERTICAL) != 0;
    const bool copying = alpha == SDL_ALPHA_OPAQUE && !across;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int from_y = down ? target.y + target.h - 1 - y : y - target.y;
        const auto row = static_cast<std::size_t>(from_y);
        const Uint32* from = picture + static_cast<std::ptrdiff_t>(from_y) * picture_row;
        auto* to = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels.pixels) +
                                             static_cast<std::ptrdiff_t>(y) * pixels.pitch);
        for (std::size_t index = spans.rows[row]; index < spans.rows[row + 1]; ++index) {
            const Spans::Run& run = spans.runs[index];
            const int left = across ? target.x + target.w - run.column - run.length : target.x + run.column;
            const int begin = std::max(left, area.x);
            const int end = std::min(left + run.length, area.x + area.w);
            if (begin >= end) continue;
            if (copying && run.solid) {
                std::copy_n(from + (begin - target.x), end - begin, to + begin);
            } else if (copying) {
                lay_run(from + (begin - target.x), to + begin, end - begin);
            } else {
                blend_over(pixels, {begin, y, end - begin, 1}, target, picture, picture_row, alpha, flip,
                           false);
            }
        }
    }
}

// Where the middle of a pixel `at` of `shown` pixels falls among `length` pixels of the picture, mirrored or
// not, as the pixel before it and the share of the one after, in 256ths; held within the picture's edges.
std::pair<int, int> sampled(int at, int shown, int length, bool mirrored) {
    const long long exact = ((2LL * at + 1) * length - shown) * 256 / (2LL * shown);
    const long long from = mirrored ? (length - 1) * 256LL - exact : exact;
    if (from <= 0) return {0, 0};
    if (from >= (length - 1) * 256LL) return {length - 2, 256};
    return {static_cast<int>(from >> 8), static_cast<int>(from & 0xff)};
}

#ifdef __x86_64__
// Eight pixels at a time, where the processor can: the helpers of the two passes of a zoom below.
[[gnu::target("avx2")]] inline __m256i eight_at(const void* place) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(place));
}

// Each channel beside its neighbour's, weighed and summed in one product by the weights of two columns.
[[gnu::target("avx2")]] inline __m256i weighed_eights(__m256i pairs, const std::uint16_t* weights) {
    return _mm256_srli_epi32(_mm256_madd_epi16(pairs, eight_at(weights)), 8);
}

// The first `count` of eight lanes, all ones, and the rest zero: a row's last few pixels are done eight at a
// time where the row goes on beyond them, and only they are kept.
[[gnu::target("avx2")]] inline __m256i first_lanes(std::size_t count) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(count)),
                              _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Stores eight pixels, or the first `count` of them where fewer are left.
[[gnu::target("avx2")]] inline void put_eights(__m256i* place, std::size_t count, __m256i pixels) {
    if (count >= 8) {
        _mm256_storeu_si256(place, pixels);
    } else {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(place), first_lanes(count), pixels);
    }
}

// x / 255, rounded down, as `divided_by_255` takes it.
[[gnu::target("avx2")]] inline __m256i divided_eights(__m256i product) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(product, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Where a row of a picture is sampled across, for `stretch_eights`.
struct Sampler {
    const Uint32* from;  // the picture's row
    int width;           // its width
    const int* columns;
    const std::uint16_t* weights;
};

// Samples eight pixels of a row, or the first `count` of them, into `row`, ANDing them into `all`. Says
// whether it could: the eight must sample from within sixteen pixels of the picture, none beyond its edge.
[[gnu::target("avx2")]] inline bool stretch_eight(const Sampler& sampler, Uint32* row, std::size_t at,
                                                  std::size_t count, __m256i& all) {
    const int first = sampler.columns[at];
    const int last = sampler.columns[at + 7];
    const int nearest = std::min(first, last);  // the columns run one way, mirrored or not
    const int apart = std::abs(last - first);
    const bool wide = apart > 7;
    if (apart > 15 || nearest + (wide ? 17 : 9) > sampler.width) return false;
    // The eight are picked out in this order, so that each pair of them that shares a product has its weights
    // side by side, and are put back in theirs once packed.
    const __m256i picks = _mm256_permutevar8x32_epi32(
        _mm256_sub_epi32(eight_at(sampler.columns + at), _mm256_set1_epi32(nearest)),
        _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    const Uint32* near = sampler.from + nearest;
    __m256i left = _mm256_permutevar8x32_epi32(eight_at(near), picks);
    __m256i right = _mm256_permutevar8x32_epi32(eight_at(near + 1), picks);
    if (wide) {
        const __m256i further = _mm256_cmpgt_epi32(picks, _mm256_set1_epi32(7));
        left = _mm256_blendv_epi8(left, _mm256_permutevar8x32_epi32(eight_at(near + 8), picks), further);
        right = _mm256_blendv_epi8(right, _mm256_permutevar8x32_epi32(eight_at(near + 9), picks), further);
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i firsts = _mm256_unpacklo_epi8(left, right);
    const __m256i seconds = _mm256_unpackhi_epi8(left, right);
    const std::uint16_t* weight = sampler.weights + at * 8;
    const __m256i eight = _mm256_permutevar8x32_epi32(
        _mm256_packus_epi16(
            _mm256_packs_epi32(weighed_eights(_mm256_unpacklo_epi8(firsts, zero), weight),
                               weighed_eights(_mm256_unpackhi_epi8(firsts, zero), weight + 16)),
            _mm256_packs_epi32(weighed_eights(_mm256_unpacklo_epi8(seconds, zero), weight + 32),
                               weighed_eights(_mm256_unpackhi_epi8(seconds, zero), weight + 48))),
        _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    auto* place = reinterpret_cast<__m256i*>(row + at);
    if (count >= 8) {
        all = _mm256_and_si256(all, eight);
        _mm256_storeu_si256(place, eight);
    } else {
        const __m256i kept = first_lanes(count);
        all = _mm256_and_si256(all, _mm256_or_si256(eight, _mm256_xor_si256(kept, _mm256_set1_epi32(-1))));
        _mm256_maskstore_epi32(reinterpret_cast<int*>(place), kept, eight);
    }
    return true;
}

// Samples a row of a picture across eight pixels at a time, as `stretch_row` samples it four at a time: the
// costliest pass of a zoom. Eight pixels of the screen that sample from within sixteen of the picture take
// those sixteen in two loads and pick their pixels out of them, where `stretch_row` takes each pixel's two
// one by one; fewer than eight at the end are done so too where the row goes on beyond them. It stops where
// eight lie further apart (a picture brought to less than half its size) or too near the picture's right
// edge for its loads, and gives how far it came; what it made is ANDed into `alphas`.
[[gnu::target("avx2")]] std::size_t stretch_eights(const Uint32* from, int width, const Sampling& sampling,
                                                   Uint32* row, std::size_t at, std::size_t end,
                                                   Uint32& alphas) {
    const Sampler sampler{from, width, sampling.columns.data(), sampling.weights.data()};
    __m256i all = _mm256_set1_epi32(-1);
    while (at + 8 <= end && stretch_eight(sampler, row, at, 8, all)) at += 8;
    if (at < end && at + 8 <= sampling.columns.size() && stretch_eight(sampler, row, at, end - at, all))
        at = end;
    __m128i both = _mm_and_si128(_mm256_castsi256_si128(all), _mm256_extracti128_si256(all, 1));
    both = _mm_and_si128(both, _mm_shuffle_epi32(both, 0x4e));
    both = _mm_and_si128(both, _mm_shuffle_epi32(both, 0xb1));
    alphas &= static_cast<Uint32>(_mm_cvtsi128_si32(both));
    return at;
}

// How a zoom lays a row of the screen, for `between_eights`.
struct Laying {
    __m256i above;  // the share of the upper row, and of the lower
    __m256i below;
    __m256i own;         // the picture's alpha
    __m256i over_share;  // for an opaque picture at an alpha of its own, its share and the screen's
    __m256i under_share;
    bool opaque;
    bool faded;  // at an alpha of its own
    bool even;   // an opaque picture at an alpha of its own, which moves every channel by one share
    bool plain;  // laid as it is, covering the screen
};

// Four pixels of the two rows in each half, in 16 bits a channel, between them by the shares.
[[gnu::target("avx2")]] inline __m256i between_rows(const Laying& laying, __m256i first, __m256i second) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(first, laying.above), _mm256_mullo_epi16(second, laying.below)),
        8);
}

// Four pixels of the picture over four of the screen, in 16 bits a channel, as `stretch_over` blends them.
[[gnu::target("avx2")]] inline __m256i blended_eights(const Laying& laying, __m256i over, __m256i under) {
    if (laying.even) {
        return _mm256_add_epi16(_mm256_mulhi_epu16(over, laying.over_share),
                                _mm256_mulhi_epu16(under, laying.under_share));
    }
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i each =
        laying.opaque ? full : _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(over, 0xff), 0xff);
    const __m256i shown = divided_eights(_mm256_mullo_epi16(each, laying.own));
    return _mm256_add_epi16(divided_eights(_mm256_mullo_epi16(over, shown)),
                            divided_eights(_mm256_mullo_epi16(under, _mm256_sub_epi16(full, shown))));
}

// Lays eight pixels of the screen, or the first `count` of them, from the two rows.
[[gnu::target("avx2")]] inline void between_eight(const Laying& laying, const Uint32* upper,
                                                  const Uint32* lower, Uint32* to, std::size_t count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i first = eight_at(upper);
    const __m256i second = eight_at(lower);
    const __m256i low =
        between_rows(laying, _mm256_unpacklo_epi8(first, zero), _mm256_unpacklo_epi8(second, zero));
    const __m256i high =
        between_rows(laying, _mm256_unpackhi_epi8(first, zero), _mm256_unpackhi_epi8(second, zero));
    auto* eight = reinterpret_cast<__m256i*>(to);
    const __m256i over = _mm256_packus_epi16(low, high);
    if (!laying.plain) {
        // As `stretch_over`: eight clear leave the screen's, eight solid at alpha 1 cover it. The alpha of
        // each pixel is every fourth of the bytes that a comparison gives.
        const int alphas =
            static_cast<int>(count >= 8 ? 0x88888888U : 0x88888888U & ((1U << (4 * count)) - 1));
        if (!laying.opaque && (_mm256_movemask_epi8(_mm256_cmpeq_epi8(over, zero)) & alphas) == alphas)
            return;
        if (laying.opaque || laying.faded ||
            (_mm256_movemask_epi8(_mm256_cmpeq_epi8(over, _mm256_set1_epi8(-1))) & alphas) != alphas) {
            const __m256i under = eight_at(eight);
            put_eights(eight, count,
                       _mm256_packus_epi16(blended_eights(laying, low, _mm256_unpacklo_epi8(under, zero)),
                                           blended_eights(laying, high, _mm256_unpackhi_epi8(under, zero))));
            return;
        }
    }
    put_eights(eight, count, over);
}

// Lays a row of the screen from two rows of a picture brought to its width, eight pixels at a time, as
// `stretch_over` lays them four at a time, to the same levels: each channel between the two rows by `share`
// in 256ths, then blended as SDL blends it unless `plain`. The last few, fewer than eight, are laid so too
// where the rows, `count` long, go on beyond them. Gives how far it came.
[[gnu::target("avx2")]] std::size_t between_eights(const Uint32* upper, const Uint32* lower, Uint32* to,
                                                   std::size_t at, std::size_t end, std::size_t count,
                                                   int share, Uint8 alpha, bool opaque, bool plain) {
    const auto share_of = [](int part) { return static_cast<short>(part * 65536 / 255 + 1); };
    const Laying laying{.above = _mm256_set1_epi16(static_cast<short>(256 - share)),
                        .below = _mm256_set1_epi16(static_cast<short>(share)),
                        .own = _mm256_set1_epi16(alpha),
                        .over_share = _mm256_set1_epi16(share_of(alpha)),
                        .under_share = _mm256_set1_epi16(share_of(SDL_ALPHA_OPAQUE - alpha)),
                        .opaque = opaque,
                        .faded = alpha != SDL_ALPHA_OPAQUE,
                        .even = opaque && alpha > 0 && alpha < SDL_ALPHA_OPAQUE,
                        .plain = plain};
    for (; at + 8 <= end; at += 8) between_eight(laying, upper + at, lower + at, to + at, 8);
    if (at < end && at + 8 <= count) {
        between_eight(laying, upper + at, lower + at, to + at, end - at);
        at = end;
    }
    return at;
}
#endif

// A row of the picture brought to the area's width, each pixel between the two nearest across, from column
// `begin` of the area to `end`. Says whether every pixel of it is solid.
bool stretch_row(const Uint32* from, int width, Sampling& sampling, std::vector<Uint32>& row,
                 std::size_t begin, std::size_t end) {
    std::size_t at = begin;
    Uint32 alphas = 0xff000000U;
#ifdef __x86_64__
    if (has_avx2) at = stretch_eights(from, width, sampling, row.data(), at, end, alphas);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    __m128i all = _mm_set1_epi32(-1);
    // The channels of the two pixels side by side, each weighed and summed with its neighbour's at once.
    const auto one = [&](std::size_t column) {
        const Uint32* pair = from + sampling.columns[column];
        const __m128i left = _mm_cvtsi32_si128(static_cast<int>(pair[0]));
        const __m128i right = _mm_cvtsi32_si128(static_cast<int>(pair[1]));
        const __m128i sides = _mm_unpacklo_epi8(_mm_unpacklo_epi8(left, right), zero);
        return _mm_srli_epi32(
            _mm_madd_epi16(sides,
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(&sampling.weights[column * 8]))),
            8);
    };
    for (; at + 4 <= end; at += 4) {
        const __m128i four = _mm_packus_epi16(_mm_packs_epi32(one(at), one(at + 1)),
                                              _mm_packs_epi32(one(at + 2), one(at + 3)));
        all = _mm_and_si128(all, four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&row[at]), four);
    }
    alphas &= static_cast<Uint32>(_mm_cvtsi128_si32(_mm_and_si128(all, _mm_shuffle_epi32(all, 0x4e))));
    alphas &= static_cast<Uint32>(
        _mm_cvtsi128_si32(_mm_srli_si128(_mm_and_si128(all, _mm_shuffle_epi32(all, 0x4e)), 4)));
#endif
    for (; at < end; ++at) {
        const Uint32 left = from[sampling.columns[at]];
        const Uint32 right = from[sampling.columns[at] + 1];
        const Uint32 share = sampling.weights[at * 8 + 1];
        Uint32 pixel = 0;
        for (const int shift : {0, 8, 16, 24})
            pixel |= ((left >> shift & 0xff) * (256 - share) + (right >> shift & 0xff) * share) >> 8 << shift;
        row[at] = pixel;
        alphas &= pixel;
    }
    return (alphas & 0xff000000U) == 0xff000000U;
}

// Lays a picture brought to the size of `target` over `area` of the screen's pixels, each pixel sampled
// between the four nearest of the picture, and blended as `blend_over` blends it: a picture that is zoomed
// has a new size in every frame, and SDL would scale the whole of it each time before it blends it. Only what
// shows is sampled, a row of the picture once for the rows of the screen that lie between it and the next.
void stretch_over(SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target, const Uint32* picture,
                  int picture_row, int width, int height, Uint8 alpha, int flip, bool opaque,
                  Sampling& sampling) {
    const bool across = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool down = (flip & SDL_FLIP_VERTICAL) != 0;
    const auto count = static_cast<std::size_t>(area.w);
    sampling.columns.resize(count);
    sampling.weights.resize(count * 8);
    for (std::size_t at = 0; at < count; ++at) {
        const auto [column, share] =
            sampled(area.x + static_cast<int>(at) - target.x, target.w, width, across);
        sampling.columns[at] = column;
        for (std::size_t lane = 0; lane < 4; ++lane) {
            sampling.weights[at * 8 + lane * 2] = static_cast<std::uint16_t>(256 - share);
            sampling.weights[at * 8 + lane * 2 + 1] = static_cast<std::uint16_t>(share);
        }
    }
    for (std::vector<Uint32>& row : sampling.rows) row.resize(count);
    sampling.row_of = {-1, -1};
    // The slot of the row of the picture, brought to the area's width from `begin` to `end`, keeping the
    // other that is wanted. Where what shows of a row is in pieces, only they are brought to it.
    const auto row_of = [&](int wanted, int keep, std::size_t begin, std::size_t end) -> std::size_t {
        std::size_t slot = 2;
        for (std::size_t held = 0; held < 2; ++held) {
            if (sampling.row_of.at(held) == wanted) slot = held;
        }
        const Uint32* from = picture + static_cast<std::ptrdiff_t>(wanted) * picture_row;
        if (slot == 2) {
            slot = sampling.row_of[0] == keep ? 1 : 0;
            sampling.row_of.at(slot) = wanted;
            sampling.done.at(slot).clear();
            if (!sampling.skipping) {
                sampling.solid.at(slot) =
                    stretch_row(from, width, sampling, sampling.rows.at(slot), 0, count);
                return slot;
            }
        }
        if (!sampling.skipping) return slot;
        // What was done is kept in order and merged, each piece apart from the next: the first that ends at
        // or after `begin` is the first that this piece may meet.
        std::vector<std::pair<std::size_t, std::size_t>>& done = sampling.done.at(slot);
        const auto meets =
            std::ranges::lower_bound(done, begin, {}, &std::pair<std::size_t, std::size_t>::second);
        std::size_t next = begin;
        auto after = meets;
        for (; after != done.end() && after->first <= end; ++after) {
            if (after->first > next)
                stretch_row(from, width, sampling, sampling.rows.at(slot), next, after->first);
            next = std::max(next, after->second);
        }
        if (next < end) stretch_row(from, width, sampling, sampling.rows.at(slot), next, end);
        if (meets == after) {
            done.insert(meets, {begin, end});
        } else {
            meets->first = std::min(meets->first, begin);
            meets->second = std::max(std::prev(after)->second, end);
            done.erase(std::next(meets), after);
        }
        return slot;
    };
    // Lays the row of the screen `to`, from column `begin` of the area to `end`, between the picture's rows
    // `top` and the one below it.
    const auto stretch_span = [&](int top, int share, std::size_t begin, std::size_t end, Uint32* to) {
        sampling.laid += static_cast<double>(end - begin);
        const std::size_t above_slot = row_of(top, top + 1, begin, end);
        const std::size_t below_slot = row_of(top + 1, top, begin, end);
        const Uint32* upper = sampling.rows.at(above_slot).data();
        const Uint32* lower = sampling.rows.at(below_slot).data();
        // Between two rows that are solid throughout, at no alpha of its own, the picture covers the screen.
        const bool plain =
            alpha == SDL_ALPHA_OPAQUE && (opaque || (!sampling.skipping && sampling.solid.at(above_slot) &&
                                                     sampling.solid.at(below_slot)));
        std::size_t at = begin;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i above = _mm_set1_epi16(static_cast<short>(256 - share));
        const __m128i below = _mm_set1_epi16(static_cast<short>(share));
        const __m128i own = _mm_set1_epi16(alpha);
        const __m128i full = _mm_set1_epi16(255);
        const auto between = [&](__m128i first, __m128i second) {
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(first, above), _mm_mullo_epi16(second, below)), 8);
        };
        // An opaque picture moves every channel by the same share, in one product each way.
        const bool even = opaque && alpha > 0 && alpha < SDL_ALPHA_OPAQUE;
        const __m128i over_share = share_of_255(alpha);
        const __m128i under_share = share_of_255(SDL_ALPHA_OPAQUE - alpha);
        const auto two = [&](__m128i over, __m128i under) {
            if (even)
                return _mm_add_epi16(_mm_mulhi_epu16(over, over_share), _mm_mulhi_epu16(under, under_share));
            const __m128i each = opaque ? full : _mm_shufflehi_epi16(_mm_shufflelo_epi16(over, 0xff), 0xff);
            const __m128i shown = divided_by_255(_mm_mullo_epi16(each, own));
            return _mm_add_epi16(divided_by_255(_mm_mullo_epi16(over, shown)),
                                 divided_by_255(_mm_mullo_epi16(under, _mm_sub_epi16(full, shown))));
        };
#ifdef __x86_64__
        if (has_avx2) at = between_eights(upper, lower, to, at, end, count, share, alpha, opaque, plain);
#endif
        for (; at + 4 <= end; at += 4) {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at));
            __m128i low = between(_mm_unpacklo_epi8(first, zero), _mm_unpacklo_epi8(second, zero));
            __m128i high = between(_mm_unpackhi_epi8(first, zero), _mm_unpackhi_epi8(second, zero));
            auto* four = reinterpret_cast<__m128i*>(to + at);
            const __m128i over = _mm_packus_epi16(low, high);
            if (!plain) {
                // Where the four are all clear the screen keeps its pixels, and where they are all solid, at
                // no alpha of the picture's own, they cover it: the blend would come out the same.
                constexpr int alphas = 0x8888;
                if (!opaque && (_mm_movemask_epi8(_mm_cmpeq_epi8(over, zero)) & alphas) == alphas) continue;
                if (opaque || alpha != SDL_ALPHA_OPAQUE ||
                    (_mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_set1_epi8(-1))) & alphas) != alphas) {
                    const __m128i under = _mm_loadu_si128(four);
                    _mm_storeu_si128(four, _mm_packus_epi16(two(low, _mm_unpacklo_epi8(under, zero)),
                                                            two(high, _mm_unpackhi_epi8(under, zero))));
                    continue;
                }
            }
            _mm_storeu_si128(four, over);
        }
#endif
        for (; at < end; ++at) {
            Uint32 pixel = 0;
            for (const int shift : {0, 8, 16, 24}) {
                pixel |= ((upper[at] >> shift & 0xff) * (256 - static_cast<Uint32>(share)) +
                          (lower[at] >> shift & 0xff) * static_cast<Uint32>(share)) >>
                         8 << shift;
            }
            to[at] = plain ? pixel : blended(pixel, to[at], alpha, opaque);
        }
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto [top, share] = sampled(y - target.y, target.h, height, down);
        auto* to = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels.pixels) +
                                             static_cast<std::ptrdiff_t>(y) * pixels.pitch) +
                   area.x;
        // What of the row shows: all of it, or what lies between the pieces that are skipped.
        const std::size_t row = static_cast<std::size_t>(y - area.y);
        std::size_t skip = sampling.skipping ? sampling.skip_rows[row] : 0;
        const std::size_t skips_end = sampling.skipping ? sampling.skip_rows[row + 1] : 0;
        for (std::size_t begin = 0; begin < count;) {
            std::size_t end = count;
            if (skip < skips_end) {
                const auto [skip_from, skip_to] = sampling.skips[skip];
                const auto left = static_cast<std::size_t>(std::max(skip_from - area.x, 0));
                const auto right = static_cast<std::size_t>(std::max(skip_to - area.x, 0));
                if (left <= begin) {
                    begin = std::max(begin, std::min(right, count));
                    ++skip;
                    continue;
                }
                end = std::min(left, count);
            }
            stretch_span(top, share, begin, end, to);
            begin = end;
        }
    }
}

// Moves each channel of `area` that far toward the veil's, as SDL lays an opaque tile with an alpha of its
// own (the difference times the alpha over 256, rounded down), eight or four pixels at a time where it can.
// The fourth byte, a picture's alpha, stays as it was.
void veil_over(SDL_Surface& pixels, const SDL_Rect& area, Colour colour, Uint8 alpha) {
    const Uint32 veil = Uint32{alpha} << 24 | colour.red << 16 | colour.green << 8 | colour.blue;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * pixels.pitch);
        int x = area.x;
#ifdef __x86_64__
        if (has_avx2) x += veil_eights(row + x, area.w, colour, alpha);
#endif
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i toward = _mm_setr_epi16(colour.blue, colour.green, colour.red, 0, colour.blue,
                                              colour.green, colour.red, 0);
        // (c - d) × 2 × alpha × 128 / 65536 is (c - d) × alpha / 256, and every factor fits in 16 bits.
        const __m128i share = _mm_set1_epi16(static_cast<short>(alpha * 128));
        const auto two = [&](__m128i under) {
            const __m128i apart = _mm_slli_epi16(_mm_sub_epi16(toward, under), 1);
            return _mm_add_epi16(under, _mm_mulhi_epi16(apart, share));
        };
        const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xff000000U));
        for (; x + 4 <= area.x + area.w; x += 4) {
            auto* four = reinterpret_cast<__m128i*>(row + x);
            const __m128i under = _mm_loadu_si128(four);
            const __m128i result =
                _mm_packus_epi16(two(_mm_unpacklo_epi8(under, zero)), two(_mm_unpackhi_epi8(under, zero)));
            _mm_storeu_si128(four,
                             _mm_or_si128(_mm_and_si128(under, fourth), _mm_andnot_si128(fourth, result)));
        }
#endif
        for (; x < area.x + area.w; ++x) row[x] = veiled(row[x], veil);
    }
}

Colour veiled(Colour colour, Uint32 veil) {
    const Uint32 pixel = veiled(Uint32{colour.red} << 16 | colour.green << 8 | colour.blue, veil);
    return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel)};
}

// Where a picture drawn into `target` lands once turned by `degrees` clockwise about the target's middle.
// Reckoned from the target's corner, so that the pixels fall alike wherever it lies.
SDL_Rect turned_bounds(const SDL_Rect& target, double degrees) {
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

Point shift_of(const drawn::Command& command) {
    return std::visit(
        [](const auto& drawn) {
            if constexpr (requires { drawn.shift; }) {
                return drawn.shift;
            } else {
                return Point{};
            }
        },
        command);
}

// The same but for a shake of the view.
bool alike(const drawn::Command& first, const drawn::Command& second) {
    if (first.index() != second.index()) return false;
    if (const auto* picture = std::get_if<drawn::Picture>(&first)) {
        const auto& other = std::get<drawn::Picture>(second);
        return picture->frame == other.frame && picture->look == other.look &&
               picture->at + picture->shift == other.at + other.shift;
    }
    if (const auto* text = std::get_if<drawn::Text>(&first)) {
        const auto& other = std::get<drawn::Text>(second);
        return text->text == other.text && text->style == other.style &&
               text->at + text->shift == other.at + other.shift;
    }
    if (const auto* fill = std::get_if<drawn::Fill>(&first)) {
        const auto& other = std::get<drawn::Fill>(second);
        return fill->colour == other.colour && fill->alpha == other.alpha &&
               fill->area.moved(fill->shift) == other.area.moved(other.shift);
    }
    return first == second;
}

// As it would be drawn with the view at rest.
drawn::Command unshifted(drawn::Command command) {
    std::visit(
        [](auto& drawn) {
            if constexpr (requires { drawn.shift; }) {
                if constexpr (requires { drawn.area; }) {
                    drawn.area = drawn.area.moved(drawn.shift);
                } else {
                    drawn.at = drawn.at + drawn.shift;
                }
                drawn.shift = {};
            }
        },
        command);
    return command;
}

// A faint veil over the whole screen, with nothing between it and `from` but what can wear it: pictures of
// their own colours, fills and text. The layer can hold it, and what lies between wears it: a veil over a
// picture over the ground is the veiled picture over the veiled ground, whatever the picture's alpha.
std::optional<std::size_t> veil_after(const DrawList& picture, std::size_t from) {
    for (std::size_t index = from; index < picture.size(); ++index) {
        const drawn::Command& command = picture[index];
        if (const auto* fill = std::get_if<drawn::Fill>(&command)) {
            const Rect& area = fill->area;
            const bool whole = area.left <= 0 && area.top <= 0 && area.right() >= screen.width &&
                               area.bottom() >= screen.height;
            if (whole && fill->alpha < 1) return index;
            continue;
        }
        if (std::holds_alternative<drawn::Text>(command)) continue;
        const auto* shown = std::get_if<drawn::Picture>(&command);
        if (!shown || shown->look.blend != Blend::normal || shown->look.angle != 0 ||
            !(shown->look.colour == white))
            return std::nullopt;
    }
    return std::nullopt;
}

// Two veils over the whole screen look the same wherever they lie.
bool same_veil(const drawn::Command& first, const drawn::Command& second) {
    const auto& one = std::get<drawn::Fill>(first);
    const auto& other = std::get<drawn::Fill>(second);
    return one.colour == other.colour && one.alpha == other.alpha;
}

Uint32 veil_pixel(const drawn::Command& veil) {
    const auto& fill = std::get<drawn::Fill>(veil);
    return Uint32{alpha_byte(fill.alpha)} << 24 | fill.colour.red << 16 | fill.colour.green << 8 |
           fill.colour.blue;
}

// Surfaces, bakes and clips stay out of the layer.
bool on_surface(const drawn::Command& command) {
    return std::holds_alternative<drawn::BeginSurface>(command) ||
           std::holds_alternative<drawn::EndSurface>(command) ||
           std::holds_alternative<drawn::BeginBake>(command) ||
           std::holds_alternative<drawn::EndBake>(command) ||
           std::holds_alternative<drawn::BeginClip>(command) ||
           std::holds_alternative<drawn::EndClip>(command);
}

class MemoryCamera : public Camera {
public:
    MemoryCamera(int width, int height)
        : film_(sdl::own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
                         "make a picture")),
          renderer_(sdl::own(SDL_CreateSoftwareRenderer(film_.get()), "draw")) {}

    void show(const DrawList& picture) override {
        painter_.paint(picture, {film_->w, film_->h});
        SDL_RenderFlush(renderer_.get());
    }

    void release_pictures() override { painter_.release_pictures(); }
    void end_room() override { painter_.end_room(); }
    void expect_next_room() override { painter_.expect_next_room(); }
    void repaint_all() override { painter_.repaint_all(); }
    double pixels_held() const override { return painter_.pixels_held(); }
    void expect(const SpriteFrame& frame) override { painter_.expect(frame, {film_->w, film_->h}); }
    void forget_expected() override { painter_.forget_expected(); }
    void between_paintings() override { painter_.between_paintings(); }

    Colour pixel(int x, int y) const override {
        const auto* row = static_cast<const Uint32*>(film_->pixels) + y * (film_->pitch / sizeof(Uint32));
        Colour colour;
        SDL_GetRGB(row[x], film_->format, &colour.red, &colour.green, &colour.blue);
        return colour;
    }

    void save_png(const std::string& file) override {
        if (IMG_SavePNG(film_.get(), file.c_str()) != 0)
            throw std::runtime_error(file + ": " + IMG_GetError());
    }

private:
    sdl::Owned<SDL_Surface> film_;
    sdl::Owned<SDL_Renderer> renderer_;
    Painter painter_{*renderer_, film_.get()};
};

}  // namespace

PaintingLog& painting_log() {
    static PaintingLog log;
    return log;
}

std::unique_ptr<Camera> open_camera(int width, int height) {
    return std::make_unique<MemoryCamera>(width, height);
}

Letterbox::Letterbox(int window_width, int window_height) {
    // 854 is a shade wider than 16:9. Losing a pixel or two at the sides lets the presets fill their windows.
    constexpr double slack = 1.001;
    scale = std::max(0.1, std::min(window_width * slack / screen.width, window_height / screen.height));
    area.w = std::min(window_width, Real{screen.width * scale}.floor());
    area.h = std::min(window_height, Real{screen.height * scale}.floor());
    has_bars = area.w < window_width || area.h < window_height;
    area.x = (window_width - area.w) / 2;
    area.y = (window_height - area.h) / 2;
}

sdl::Owned<SDL_Surface> load_picture(const SpriteFrame& frame, bool high_definition) {
    const std::string file = data_file((high_definition ? "hd/" : "1x/") + frame.file);
    require_regular_file(file);
    std::ifstream in{file, std::ios::binary};
    if (!in) throw DataError(file, "cannot be opened");
    std::array<char, picture_header_size> start{};
    in.read(start.data(), start.size());
    const PictureHeader header =
        read_picture_header({start.data(), static_cast<std::size_t>(in.gcount())}, file);
    // The manifest knows every picture's size, so a damaged header costs no memory.
    const double scale = high_definition ? hd_scale : 1;
    const auto near = [](long pixels, double wanted) { return std::abs(pixels - wanted) <= 2; };
    if (!near(header.width, frame.rect.width * scale) || !near(header.height, frame.rect.height * scale)) {
        throw DataError(file, "claims to be " + std::to_string(header.width) + " × " +
                                  std::to_string(header.height) + " pixels, where its manifest has " +
                                  std::to_string(rounded(frame.rect.width * scale)) + " × " +
                                  std::to_string(rounded(frame.rect.height * scale)));
    }
    // No picture of that size takes more than five bytes a pixel, with its header and its end: what lies
    // beyond is not read.
    in.seekg(0, std::ios::end);
    const auto length =
        static_cast<std::size_t>(std::max(std::streamoff{0}, static_cast<std::streamoff>(in.tellg())));
    const std::size_t count =
        static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
    const std::size_t read = std::min(length, picture_header_size + 5 * count + 8);
    const auto bytes = std::make_unique_for_overwrite<char[]>(read);
    in.seekg(0);
    if (!in.read(bytes.get(), static_cast<std::streamsize>(read))) throw DataError(file, "cannot be read");

    // Decoded straight into the pixels that the painter keeps, with no copy of the whole picture on the way.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the pictures are decoded for a little-endian machine");
    const Uint32 format = frame.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    auto picture = sdl::own(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                           static_cast<int>(header.height), 32, format),
                            "make a picture");
    // Four bytes a pixel leave no gap between the rows.
    decode_picture({bytes.get(), read}, {static_cast<std::uint32_t*>(picture->pixels), count}, file);
    return picture;
}

// A picture with alpha in its pixels that is smaller than this is blended whole: its spans would save less
// than they cost to find and keep.
constexpr int fewest_pixels_spanned = 65'536;

// A picture at the scale it is shown at: one of full HD brought down for a smaller window. The spans of a
// large one with alpha are found here, on the decoder's thread, where the pixels are fresh.
Decoded decoded_at(const SpriteFrame& frame, double scale) {
    const auto pixels = [scale](double length) { return std::max(1, Real{length * scale}.ceil()); };
    Decoded decoded{load_picture(frame, scale > 1)};
    if (scale < hd_scale) {
        decoded.pixels =
            resized(std::move(decoded.pixels), pixels(frame.rect.width), pixels(frame.rect.height));
    }
    const SDL_Surface& picture = *decoded.pixels;
    if (!frame.opaque && picture.w * picture.h >= fewest_pixels_spanned)
        decoded.spans = std::make_unique<const Spans>(spans_of(picture));
    return decoded;
}

// The first column from `x` on, before `end`, whose alpha is not `alpha` (or is, with `is` false); or `end`.
// Four at a time where it can: most of a figure's picture is long runs of clear or solid pixels.
int first_column(const Uint32* row, int x, int end, Uint32 alpha, bool is = false) {
#ifdef __SSE2__
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000U));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(alpha << 24));
    const int passed = is ? 0 : 0xffff;
    while (x + 4 <= end) {
        const __m128i four =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), alphas);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, wanted)) != passed) break;
        x += 4;
    }
#endif
    while (x < end && (row[x] >> 24 == alpha) != is) ++x;
    return x;
}

Spans spans_of(const SDL_Surface& picture) {
    // A solid run shorter than this is blended with what lies beside it, and so is a clear gap shorter than
    // this between two runs: laying a run costs more than blending a few pixels.
    constexpr int shortest_solid = 8;
    constexpr int shortest_gap = 8;
    Spans spans;
    spans.rows.reserve(static_cast<std::size_t>(picture.h) + 1);
    // A figure's row holds a few runs: room for them at once, and no more once they are all found.
    spans.runs.reserve(static_cast<std::size_t>(picture.h) * 16);
    const int width = picture.w;
    for (int y = 0; y < picture.h; ++y) {
        spans.rows.push_back(spans.runs.size());
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(picture.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * picture.pitch);
        const auto alpha = [row](int x) { return row[x] >> 24; };
        // What lies between the solid runs is blended, but for the clear pixels at either end.
        const auto blend = [&](int from, int until) {
            while (from < until && alpha(from) == 0) ++from;
            while (until > from && alpha(until - 1) == 0) --until;
            if (from < until) spans.runs.push_back({from, until - from, false});
        };
        int x = first_column(row, 0, width, 0);
        while (x < width) {
            // What shows from here to the next clear gap that is long enough, or to the end of the row.
            const int begin = x;
            int end = x;
            while (true) {
                end = first_column(row, x, width, 0, true);
                x = first_column(row, end, width, 0);
                if (x == width || x - end >= shortest_gap) break;
            }
            int blended_from = begin;
            for (int at = begin; at < end;) {
                if (alpha(at) != SDL_ALPHA_OPAQUE) {
                    ++at;
                    continue;
                }
                const int solid_end = first_column(row, at, end, SDL_ALPHA_OPAQUE);
                if (solid_end - at >= shortest_solid) {
                    blend(blended_from, at);
                    spans.runs.push_back({at, solid_end - at, true});
                    blended_from = solid_end;
                }
                at = solid_end;
            }
            blend(blended_from, end);
        }
    }
    spans.rows.push_back(spans.runs.size());
    spans.runs.shrink_to_fit();
    return spans;
}

Painter::Painter(SDL_Renderer& renderer, SDL_Surface* screen)
    : renderer_(&renderer), screen_(screen), decoder_(decoded_at, decoding_threads, 0) {
    // SDL's software renderer draws straight into the window's pixels, which keep the last frame.
    SDL_RendererInfo info{};
    retains_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
#ifdef __GLIBC__
    // Pictures are large, and come and go with the rooms. Each gets pages of its own, given back when it is
    // let go: by default the allocator raises this bound to the largest picture freed, and then serves
    // pictures from memory it keeps, so that at full HD a film's pictures would stay as memory long after it
    // ends.
    constexpr int own_pages_from = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, own_pages_from);
#endif
}

void Painter::paint(const DrawList& picture, const Letterbox& letterbox) {
    // The window's pixels are the renderer's again, and SDL may make them anew.
    if (screen_ahead_.front().valid()) {
        const Waited waiting;
        for (std::future<void>& band : screen_ahead_) band.get();
    }
    shown_once_ = true;
    if (letterbox.scale != letterbox_.scale || scaled_ < 0) {
        drop_textures();
        drop_layers();
        // A typeface opened ahead for another scale is of no use.
        if (typeface_scale_ != letterbox.scale) {
            if (typeface_ahead_.valid()) typeface_ahead_.get();
            const Timed timed{"opened the typeface"};
            typeface_.emplace(letterbox.scale);
            typeface_scale_ = letterbox.scale;
        }
        scaled_ = paintings_;
        const double full_ahead =
            std::min(ahead_screens * letterbox.area.w * letterbox.area.h, most_pixels_ahead);
        ahead_bound_ = {full_ahead, full_ahead};
        decoder_.set_bound(full_ahead);
    }
    if (!SDL_RectEquals(&letterbox.area, &letterbox_.area)) shown_.reset();
    letterbox_ = letterbox;
    // Kept until the new scale's first painting, which lets go of the rest.
    decoder_.forget_other_scales(letterbox.scale);

    const std::optional<std::size_t> backdrop = backdrop_of(picture);
    made_ = 0;
    unbaked_.clear();
    hidden_ = backdrop && *backdrop > 0 && std::holds_alternative<drawn::Fill>(picture[*backdrop]);
    SDL_RenderSetViewport(renderer_, &letterbox.area);
    canvas_ = screen;
    offset_ = {};
    veil_at_.reset();
    // What this painting shows counts as shown before any picture comes in, which lets go of what is stale:
    // and what the layer holds with it, which is not drawn while the layer holds, but is wanted again as soon
    // as the layer is made anew (a room's background would otherwise be the first picture let go, and decoded
    // again whenever something in front of it changed).
    // Only what can show: nothing behind the backdrop, and nothing off the screen.
    // Behind the black of a fade, what it hides counts as shown too, for it shows again as the fade lifts:
    // her room's background, shown in the room's first painting and let go of while its fade held black, was
    // decoded again as the fade lifted.
    // What the pieces of the room in view are painted from counts as shown too, though a piece that is held
    // draws none of it: the pieces that come into view next are painted from the same pictures. The maze's
    // ground, in every piece of it, was let go of between two pieces, and taken and made a texture again for
    // each, 3 to 4 ms at full HD. A room draws its pieces of a few pictures again and again, so each is
    // looked for once.
    const Rect seen{-shake_room, -shake_room, screen.width + 2 * shake_room, screen.height + 2 * shake_room};
    bool in_bake = false;
    bool bake_shows = false;
    std::array<const SpriteFrame*, 16> in_pieces{};
    std::size_t pieces_drew = 0;
    for (std::size_t index = hidden_ ? 0 : backdrop.value_or(0); index < picture.size(); ++index) {
        const drawn::Command& command = picture[index];
        if (const auto* opening = std::get_if<drawn::BeginBake>(&command)) {
            in_bake = true;
            bake_shows = opening->area.overlaps(seen);
            continue;
        }
        if (std::holds_alternative<drawn::EndBake>(command)) in_bake = false;
        const auto* shown = std::get_if<drawn::Picture>(&command);
        if (!shown) continue;
        if (in_bake) {
            const auto drew = in_pieces.begin() + static_cast<std::ptrdiff_t>(pieces_drew);
            if (!bake_shows || std::find(in_pieces.begin(), drew, shown->frame) != drew) continue;
            if (pieces_drew < in_pieces.size()) in_pieces[pieces_drew++] = shown->frame;
        }
        if (in_bake || shown->look.angle != 0 || upright_area(*shown).overlaps(seen)) {
            if (const auto kept = pictures_.find(shown->frame->file); kept != pictures_.end()) {
                kept->second.last_used = paintings_;
                if (kept->second.patch) {
                    if (Cached* base = base_of(kept->second)) base->last_used = paintings_;
                }
            }
        }
    }
    std::size_t rest = paint_layer(picture, backdrop.value_or(0));
    const bool layered = held_;
    if (hidden_) ready_behind(picture, *backdrop);
    // With no layer, a backdrop copied as it is stands in for one: where the screen still shows it as the
    // last painting left it, only what changed over it is painted again. The yard's night changes in every
    // other painting, and what moves over it in every fourth; a copy of the whole screen cost the paintings
    // between.
    std::optional<Prepared> ground;
    if (!layered && retains_ && backdrop && rest == *backdrop) {
        if (const auto* shown = std::get_if<drawn::Picture>(&picture[rest])) ground = prepare(*shown);
        if (ground && ((!ground->texture && !ground->held) || ground->mode != SDL_BLENDMODE_NONE ||
                       ground->by_sdl || ground->stretched || !screen_pixels())) {
            ground.reset();
        }
        if (ground) ++rest;
    }
    const bool simple = std::ranges::all_of(picture.begin() + static_cast<std::ptrdiff_t>(rest),
                                            picture.end(), [](const drawn::Command& command) {
                                                return std::holds_alternative<drawn::Picture>(command) ||
                                                       std::holds_alternative<drawn::Text>(command) ||
                                                       std::holds_alternative<drawn::Fill>(command);
                                            });
    if (ground && !simple) {
        ground.reset();
        --rest;
    }
    const bool over = layered || ground;  // what follows lies over a layer or a ground
    find_covered(picture, rest);
    const Uint32 veil = layer_.veil ? veil_pixel(*layer_.veil) : 0;
    // What lies over a layer is made ready first: where each thing lands tells what has changed on the
    // screen.
    prepared_.clear();
    if (over && simple) {
        for (std::size_t index = rest; index < picture.size(); ++index) {
            veiling_ = veil_at_ && index < *veil_at_ ? veil : 0;
            std::optional<Prepared> ready;
            if ((!veil_at_ || index != *veil_at_) && !covered(index)) {
                std::visit(
                    [&](const auto& command) {
                        if constexpr (requires { prepare(command); }) ready = prepare(command);
                    },
                    picture[index]);
            }
            prepared_.push_back(ready);
        }
        veiling_ = 0;
    }
    const Shown now{layered ? layer_.painted : -1,
                    layered ? layer_target_ : SDL_Rect{},
                    rest,
                    veil_at_,
                    ground ? std::get<drawn::Picture>(picture[rest - 1]).frame : nullptr,
                    ground ? ground->target : SDL_Rect{}};
    painting_ = &picture;
    if (retains_ && over && simple && shown_ && *shown_ == now && repair(picture, rest, ground)) {
        painting_ = nullptr;
        last_ = picture;
        remember_boxes();
        forget_unused();
        return;
    }

    SDL_RenderSetViewport(renderer_, nullptr);
    if ((!backdrop && !pieces_cover_screen(picture)) || letterbox.has_bars) {
        const Timed timed{"cleared the screen"};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetViewport(renderer_, &letterbox.area);
    if (layered) copy_painted(layer_.texture.get(), layer_target_);
    if (ground) draw(*ground);
    if (over && simple) {
        for (std::size_t index = 0; index < prepared_.size(); ++index) {
            drawing_ = rest + index;
            if (prepared_[index]) draw(*prepared_[index]);
        }
    } else {
        for (std::size_t index = rest; index < picture.size(); ++index) {
            drawing_ = index;
            if ((veil_at_ && index == *veil_at_) || covered(index)) continue;
            veiling_ = veil_at_ && index < *veil_at_ ? veil : 0;
            if (std::holds_alternative<drawn::BeginBake>(picture[index])) {
                index = paint_bake(picture, index);
                continue;
            }
            std::visit([this](const auto& command) { paint(command); }, picture[index]);
        }
    }
    if (clip_) paint(drawn::EndClip{});
    painting_ = nullptr;
    veiling_ = 0;
    bake_ahead(picture);
    last_ = picture;
    if (over && simple) {
        shown_ = now;
        remember_boxes();
    } else {
        shown_.reset();
    }
    forget_unused();
}

// Marks what a later picture or fill hides whole, from `from` on, so that it is not painted: a film's zoom or
// fade under the opaque shot that has come over it. Only what lies in no group, and is hidden by what lies in
// none, since a clip or a surface changes what shows. In pixels, each side a pixel further either way, since
// a picture of its own size is drawn a pixel wider or narrower than its place would round to.
void Painter::find_covered(const DrawList& picture, std::size_t from) {
    covered_.assign(picture.size(), grouped);
    int depth = 0;
    for (std::size_t index = from; index < picture.size(); ++index) {
        const drawn::Command& command = picture[index];
        if (begins_group(command)) {
            ++depth;
        } else if (ends_group(command)) {
            depth = std::max(depth - 1, 0);
        } else if (depth == 0) {
            covered_[index] = alone;
        }
    }
    // The largest few that hide something: a film has one or two, a room seldom any.
    constexpr std::size_t kept = 4;
    std::array<SDL_Rect, kept> hiding{};
    const SDL_Rect view{0, 0, letterbox_.area.w, letterbox_.area.h};
    const auto grown = [&view](SDL_Rect box, int by) {
        box = {box.x - by, box.y - by, box.w + 2 * by, box.h + 2 * by};
        SDL_Rect inside{};
        return SDL_IntersectRect(&box, &view, &inside) ? inside : SDL_Rect{};
    };
    const auto area_of = [](const SDL_Rect& box) { return long{box.w} * box.h; };
    for (std::size_t index = picture.size(); index-- > from;) {
        if (covered_[index] != alone) continue;
        const drawn::Command& command = picture[index];
        std::optional<Rect> lies;
        if (const auto* fill = std::get_if<drawn::Fill>(&command)) lies = fill->area;
        if (const auto* shown = std::get_if<drawn::Picture>(&command); shown && shown->look.angle == 0)
            lies = upright_area(*shown);
        if (!lies) continue;
        const SDL_Rect box = grown(in_pixels(*lies), 1);
        if (SDL_RectEmpty(&box)) continue;
        const auto holds = [&box](const SDL_Rect& over) {
            return !SDL_RectEmpty(&over) && box.x >= over.x && box.y >= over.y &&
                   box.x + box.w <= over.x + over.w && box.y + box.h <= over.y + over.h;
        };
        if (std::ranges::any_of(hiding, holds)) {
            covered_[index] = hidden;
            continue;
        }
        const std::optional<Rect> hides = hiding_area(command);
        if (!hides) continue;
        const SDL_Rect over = grown(in_pixels(*hides), -1);
        SDL_Rect* smallest = std::ranges::min_element(hiding, {}, area_of);
        if (area_of(over) > area_of(*smallest)) *smallest = over;
    }
}

bool Painter::covered(std::size_t index) const {
    return index < covered_.size() && covered_[index] == hidden;
}

void Painter::remember_boxes() {
    shown_boxes_.clear();
    for (const std::optional<Prepared>& ready : prepared_)
        shown_boxes_.push_back(ready ? ready->box : SDL_Rect{});
}

// The screen still holds the last painting, over the same layer: only where something changed is painted
// again, the layer first and then whatever lies there. Says whether it did; when most of the screen has
// changed, painting it whole is cheaper.
bool Painter::repair(const DrawList& picture, std::size_t rest, const std::optional<Prepared>& ground) {
    changed_.clear();
    const auto add = [this](const SDL_Rect& box) {
        if (!SDL_RectEmpty(&box)) changed_.push_back(box);
    };
    for (std::size_t index = rest; index < std::max(picture.size(), last_.size()); ++index) {
        const bool now = index < picture.size();
        const bool before = index < last_.size();
        if (now && before && picture[index] == last_[index]) continue;
        if (before) add(shown_boxes_[index - rest]);
        if (now && prepared_[index - rest]) add(prepared_[index - rest]->box);
    }
    // Boxes that overlap or nearly touch are painted as one.
    constexpr int near = 8;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t first = 0; first < changed_.size() && !merged; ++first) {
            for (std::size_t second = first + 1; second < changed_.size() && !merged; ++second) {
                SDL_Rect grown = changed_[first];
                grown = {grown.x - near, grown.y - near, grown.w + 2 * near, grown.h + 2 * near};
                if (!SDL_HasIntersection(&grown, &changed_[second])) continue;
                SDL_UnionRect(&changed_[first], &changed_[second], &changed_[first]);
                changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(second));
                merged = true;
            }
        }
    }
    const SDL_Rect whole{0, 0, letterbox_.area.w, letterbox_.area.h};
    long area = 0;
    for (SDL_Rect& box : changed_) {
        SDL_IntersectRect(&box, &whole, &box);
        area += long{box.w} * box.h;
    }
    if (area * 2 > long{whole.w} * whole.h) return false;

    for (const SDL_Rect& box : changed_) {
        if (SDL_RectEmpty(&box)) continue;
        SDL_RenderSetClipRect(renderer_, &box);
        if (ground) {
            draw(*ground);
        } else {
            copy_painted(layer_.texture.get(), layer_target_);
        }
        for (std::size_t index = 0; index < prepared_.size(); ++index) {
            drawing_ = rest + index;
            const std::optional<Prepared>& ready = prepared_[index];
            if (ready && SDL_HasIntersection(&ready->box, &box)) draw(*ready);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void Painter::repaint_all() { shown_.reset(); }

// The pixels that SDL's software renderer draws into, when it draws on the screen and they are in a form that
// `stain` knows.
SDL_Surface* Painter::screen_pixels() const {
    if (!retains_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Window* const window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* const pixels = window ? SDL_GetWindowSurface(window) : screen_;
    if (!pixels || pixels->format->BytesPerPixel != 4) return nullptr;
    const Uint32 format = pixels->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_BGR888 ? pixels : nullptr;
}

// Copies a texture painted into (a layer, a piece of the room), opaque and at its own size, to `target` on
// the screen, as SDL would copy it. SDL copies eight bytes at a time where the rows of the two do not begin
// alike in sixteen, as a shake or a view that scrolls leaves them, several times slower than a plain copy of
// each row; read out of the texture straight into the screen's pixels, each row is copied whole.
void Painter::copy_painted(SDL_Texture* texture, const SDL_Rect& target) {
    SDL_Surface* const pixels = screen_pixels();
    int width = 0;
    int height = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    SDL_GetTextureBlendMode(texture, &mode);
    if (!pixels || width != target.w || height != target.h || mode != SDL_BLENDMODE_NONE) {
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
        return;
    }
    // Where it shows, in the viewport, which is the letterbox, and inside the clip.
    SDL_Rect shown{0, 0, letterbox_.area.w, letterbox_.area.h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&shown, &clip, &shown)) return;
    }
    if (!SDL_IntersectRect(&shown, &target, &shown)) return;
    const SDL_Rect part{shown.x - target.x, shown.y - target.y, shown.w, shown.h};
    const int x = letterbox_.area.x + shown.x;
    const int y = letterbox_.area.y + shown.y;
    if (x < 0 || y < 0 || x + shown.w > pixels->w || y + shown.h > pixels->h) {
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
        return;
    }
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) {
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
        return;
    }
    SDL_SetRenderTarget(renderer_, texture);
    const bool read = SDL_RenderReadPixels(renderer_, &part, pixels->format->format,
                                           static_cast<std::uint8_t*>(pixels->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * pixels->pitch +
                                               static_cast<std::ptrdiff_t>(x) * 4,
                                           pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
    if (!read) SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

bool Painter::layer_holds(const DrawList& picture, std::size_t start) const {
    return begins_with(layer_, picture, start);
}

// Whether the picture, from `start` on, begins with what the layer holds, and the layer can show it so.
bool Painter::begins_with(const Layer& layer, const DrawList& picture, std::size_t start) {
    const std::vector<drawn::Command>& held = layer.commands;
    if (!layer.texture || layer.start != start || held.empty() || start + held.size() > picture.size()) {
        return false;
    }
    const Point shift = shift_of(picture[start]);
    const Point moved = shift - layer.origin;
    if (std::abs(moved.x) > shake_room || std::abs(moved.y) > shake_room) return false;
    for (std::size_t index = 0; index < held.size(); ++index) {
        const drawn::Command& command = picture[start + index];
        if (!alike(command, held[index]) || !(shift_of(command) == shift)) return false;
    }
    if (!layer.veil) return true;
    const std::optional<std::size_t> veil = veil_after(picture, start + held.size());
    return veil && same_veil(picture[*veil], *layer.veil);
}

// Paints the layer, made anew if what it should hold has changed, and says where the rest begins.
std::size_t Painter::paint_layer(const DrawList& picture, std::size_t start) {
    // What two frames in a row begin with is likely to stay: rooms are mostly still.
    const Point shift = start < picture.size() ? shift_of(picture[start]) : Point{};
    std::size_t end = start;
    while (end < picture.size() && end < last_.size() && alike(picture[end], last_[end]) &&
           !on_surface(picture[end]) && shift_of(picture[end]) == shift) {
        ++end;
    }
    // A layer being painted in parts goes on while the picture begins with what it holds, and is the layer
    // once it is whole.
    if (pending_ && !begins_with(spare_, picture, spare_.start)) {
        pending_.reset();
        spare_.commands.clear();
    }
    if (pending_) go_on_with_layer(picture);
    bool holds = layer_holds(picture, start);
    // The layer before the last comes back as often: a lamp that flickers changes the veil for a few frames.
    if (!holds && spare_.texture && !pending_) {
        std::swap(layer_, spare_);
        holds = layer_holds(picture, start);
        if (!holds) std::swap(layer_, spare_);
        if (holds) spare_since_ = paintings_;
    }
    const std::size_t held = holds ? start + layer_.commands.size() : start;
    alike_ends_[static_cast<std::size_t>(paintings_ % frames_to_grow)] = end;
    if (!holds && std::exchange(held_, false)) broken_ = paintings_;
    // Soon after a layer broke, a new one holds only what has stayed a while: a picture that changes every
    // other frame would otherwise have it made anew in every other frame.
    if (!holds && paintings_ - broken_ < frames_to_grow)
        end = std::min(end, *std::ranges::min_element(alike_ends_));
    // Nor is a new layer made of what changed in the painting before: a loop that shows each of its pictures
    // twice would have one made at every turn, for the one painting that it holds.
    if (!holds) {
        end = std::min(
            end, alike_ends_[static_cast<std::size_t>((paintings_ + frames_to_grow - 1) % frames_to_grow)]);
    }
    // A layer grows only by what has stayed a while, or a picture that changes every other frame would have
    // it made anew in every frame.
    if (holds && end > held) {
        steady_end_ = growing_++ == 0 ? end : std::min(steady_end_, end);
        if (growing_ < frames_to_grow || steady_end_ <= held) end = held;
    } else {
        growing_ = 0;
    }
    // A veil goes on the layer once it has stayed the same a while: one whose colour or alpha changes is laid
    // afresh in every frame.
    const auto steady_veil = [&](std::size_t from) {
        std::optional<std::size_t> veil = veil_after(picture, from);
        if (veil && (!last_veil_ || !same_veil(picture[*veil], *last_veil_) || veil_frames_ < frames_to_grow))
            veil.reset();
        return veil;
    };
    const auto remember_veil = [&](std::size_t from) {
        const std::optional<std::size_t> veil = veil_after(picture, from);
        const bool same = veil && last_veil_ && same_veil(picture[*veil], *last_veil_);
        veil_frames_ = same ? veil_frames_ + 1 : 0;
        last_veil_ = veil ? std::optional{unshifted(picture[*veil])} : std::nullopt;
    };
    if (end > held && end - start >= worth_a_layer && !pending_) {
        growing_ = 0;
        holds = build_layer(picture, start, end, steady_veil(end)) || holds;
    } else if (holds && !layer_.veil && !pending_) {
        if (const auto veil = steady_veil(held)) build_layer(picture, start, held, veil);
    }
    if (!holds) {
        remember_veil(start);
        return start;
    }
    remember_veil(start + layer_.commands.size());
    held_ = true;
    if (layer_.veil) veil_at_ = veil_after(picture, start + layer_.commands.size());

    const int margin = layer_.margin;
    const SDL_Rect whole = in_pixels(screen);
    const Point moved = layer_.origin - shift;
    layer_target_ = {rounded(moved.x * letterbox_.scale) - margin,
                     rounded(moved.y * letterbox_.scale) - margin, whole.w + 2 * margin,
                     whole.h + 2 * margin};
    return start + layer_.commands.size();
}

// The pixels of an area of the screen.
double Painter::pixels_of(const Rect& area) const {
    return area.width * area.height * letterbox_.scale * letterbox_.scale;
}

// A room that scrolls draws the pieces that are about to come into view as well, beyond the screen's edges or
// its clip's: those that it holds none of yet are painted ahead, in a painting that has made nothing of its
// own, the nearest first, so that the painting that brings them into view only lays them down. Painted as
// they came into view, the maze's took the painting 1.5 to 6 ms each at full HD, and its first frame 51 ms of
// its own time. What each will cost is counted before it is painted, as a part of a layer counts it, and one
// that would take the painting beyond a screen of pixels copied waits for the next: two of the maze's in one
// painting, a screen of pixels blended each, took it to 17 and 18 ms. One whose pictures are still being
// decoded waits for them.
void Painter::bake_ahead(const DrawList& picture) {
    if (made_ > 0) return unbaked_.clear();
    std::ranges::sort(unbaked_);
    const double most = 1.0 * letterbox_.area.w * letterbox_.area.h;
    double cost = 0;
    for (const auto& [how_far, begin] : unbaked_) {
        const std::size_t end = bake_end(picture, begin);
        if (held_bake(picture, begin, end)) continue;
        bool ready = true;
        for (std::size_t index = begin + 1; index < end; ++index) {
            const auto* shown = std::get_if<drawn::Picture>(&picture[index]);
            if (shown && !at_hand(*shown->frame)) {
                decoder_.expect(*shown->frame, letterbox_.scale, paintings_);
                ready = false;
            }
        }
        if (!ready) continue;
        const double painting = piece_cost(picture, begin, end);
        if (cost > 0 && cost + painting > most) break;
        bake_of(picture, begin, end, "piece of the room ahead");
        cost += painting;
    }
    unbaked_.clear();
}

// Behind the black of a fade that hides everything before it (as a room begins) the paintings show little,
// and what lies behind is made ready in them, a part in each: the textures of its pictures, made ahead as
// pictures decoded ahead are; then the layer that the room will begin with, and the pieces of the room in
// view. The painting that shows the room again pays for none of it.
void Painter::ready_behind(const DrawList& picture, std::size_t backdrop) {
    const Timed timed{"made ready behind a fade"};
    if (pending_) return;  // a part of the layer is this painting's share
    const bool layered = layer_holds(picture, 0) || begins_with(spare_, picture, 0);
    // What the layer would hold: what has stayed the same since the painting before.
    std::size_t end = 0;
    while (!layered && end < backdrop && end < last_.size() && alike(picture[end], last_[end]) &&
           !on_surface(picture[end]) && shift_of(picture[end]) == shift_of(picture[0])) {
        ++end;
    }
    const Rect seen{-shake_room, -shake_room, screen.width + 2 * shake_room, screen.height + 2 * shake_room};
    bool ready = true;
    for (std::size_t index = 0; index < backdrop; ++index) {
        if (std::holds_alternative<drawn::BeginBake>(picture[index])) index = bake_end(picture, index);
        if (index >= backdrop) break;
        const auto* shown = std::get_if<drawn::Picture>(&picture[index]);
        if (!shown || (shown->look.angle == 0 && !upright_area(*shown).overlaps(seen))) continue;
        if (!ready_ahead(*shown->frame) && index < end) ready = false;
    }
    if (!ready) return;
    if (end >= worth_a_layer) {
        // A layer's texture, where one is to be made, takes a painting of its own.
        if (made_ == 0 || (spare_.texture && spare_.margin == layer_margin()))
            build_layer(picture, 0, end, std::nullopt);
        return;
    }
    // About half a screen of pixels in a painting, a piece of the room counted as the blending that it takes.
    const double most = 0.5 * letterbox_.area.w * letterbox_.area.h;
    Rect clip = screen;  // what shows of it: the screen, or a clip's area
    for (std::size_t index = 0; index < backdrop && made_ < most; ++index) {
        const drawn::Command& command = picture[index];
        if (const auto* opening = std::get_if<drawn::BeginClip>(&command)) clip = opening->area;
        if (std::holds_alternative<drawn::EndClip>(command)) clip = screen;
        const auto* opening = std::get_if<drawn::BeginBake>(&command);
        if (!opening) continue;
        const std::size_t bake_ends = bake_end(picture, index);
        const bool shows = opening->area.overlaps(screen) && opening->area.overlaps(clip);
        if (shows && !held_bake(picture, index, bake_ends)) {
            // Its pictures are made textures ahead first, as the room's are, or at least decoded: the maze's
            // first piece waited for its ground to be decoded, 10 ms at full HD, in the painting that painted
            // it.
            bool ready = true;
            for (std::size_t inside = index + 1; inside < bake_ends; ++inside) {
                const auto* shown = std::get_if<drawn::Picture>(&picture[inside]);
                if (shown && !ready_ahead(*shown->frame) &&
                    !decoder_.decoded(*shown->frame, letterbox_.scale) &&
                    (!upload_ || upload_->frame != shown->frame))
                    ready = false;
            }
            if (ready) bake_of(picture, index, bake_ends);
        }
        index = bake_ends;
    }
    // The texture that the next layer will be painted into is made behind the fade too, in a painting that
    // has made nothing else, once the room's layer is whole or where the room has none yet: a room whose
    // first layer waits for its view to settle, or whose layer is made anew in the middle of a visit, paid
    // for it then. A room that scrolls paints pieces of the room instead.
    const bool scrolls = std::ranges::any_of(
        picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(backdrop),
        [](const drawn::Command& command) { return std::holds_alternative<drawn::BeginBake>(command); });
    if (made_ == 0 && layer_part_at_ != paintings_ && scaled_ != paintings_ && !spare_.texture && !scrolls &&
        (layered || !layer_.texture))
        make_layer_texture(spare_);
}

// Has a picture that is to show made a texture ahead, a part in each painting, once it waits decoded and all
// that is held keeps within the bounds; or has it decoded ahead. Says whether it is a texture already.
bool Painter::ready_ahead(const SpriteFrame& frame) {
    if (frame.file.empty() || pictures_.contains(frame.file)) return true;
    const double scale = letterbox_.scale;
    if (!decoder_.decoded(frame, scale)) {
        if (!upload_ || upload_->frame != &frame) decoder_.expect(frame, scale, paintings_);
        return false;
    }
    const auto [pixels, ahead] = let_go_of_stale(0);
    if (!upload_ && pixels + ahead <= bounds().second) begin_upload(frame);
    // About half a screen of pixels in a painting: many small pictures, or a part of a large one.
    const double most = 0.5 * letterbox_.area.w * letterbox_.area.h;
    if (upload_ && upload_->frame == &frame && made_ < most)
        go_on_uploading(std::max(1, static_cast<int>((most - made_) / upload_->pixels->w)));
    return pictures_.contains(frame.file);
}

// Begins a layer in the spare's texture, the layer before the last, and paints as much of it as one painting
// should. Says whether it is whole, and so the layer: a layer of many pictures, painted at once, would make
// the painting that begins it several times as long as the rest.
bool Painter::build_layer(const DrawList& picture, std::size_t start, std::size_t end,
                          std::optional<std::size_t> veil) {
    const bool made = !spare_.texture || spare_.margin != layer_margin();
    if (made) make_layer_texture(spare_);
    layered_since_kept_ = true;
    spare_.start = start;
    spare_.commands.clear();
    for (std::size_t index = start; index < end; ++index)
        spare_.commands.push_back(unshifted(picture[index]));
    spare_.veil.reset();
    if (veil) spare_.veil = unshifted(picture[*veil]);
    spare_.origin = layer_origin(shift_of(picture[start]));
    pending_ = 0;
    pending_cleared_ = false;
    pending_rows_ = 0;
    veil_readying_ = -1;
    // A new texture the size of the screen costs a fault for each of its pages, 6 to 9 ms at full HD: the
    // first part waits for the next painting, behind a fade as well, where a painting makes the room's
    // pictures ready too. A film's first layer began with both in one painting.
    if (made) return false;
    return go_on_with_layer(picture);
}

// How far a layer reaches beyond each edge of the screen, in pixels.
int Painter::layer_margin() const { return Real{shake_room * letterbox_.scale}.ceil(); }

// Makes a layer's texture, the size of the screen and its margin. What it costs counts as made in this
// painting.
void Painter::make_layer_texture(Layer& layer) {
    const Timed timed{"made a layer's texture"};
    const int margin = layer_margin();
    const SDL_Rect whole = in_pixels(screen);
    layer.texture = sdl::own(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                               whole.w + 2 * margin, whole.h + 2 * margin),
                             "make a layer");
    SDL_SetTextureBlendMode(layer.texture.get(), SDL_BLENDMODE_NONE);
    layer.margin = margin;
    made_ += 1.0 * (whole.w + 2 * margin) * (whole.h + 2 * margin);
}

// About what painting a command into a layer costs, in pixels copied: SDL blends a picture with alpha in its
// pixels, or one below alpha 1, scaled or turned, several times slower than it copies an opaque one, and one
// below alpha 1 through its generic blitter, twice as slow again.
double layer_cost(const drawn::Command& command, double scale) {
    constexpr double blending = baking_cost;
    const auto shown = [scale](const Rect& area) {
        const double width = std::min(area.right(), screen.width) - std::max(area.left, 0.0);
        const double height = std::min(area.bottom(), screen.height) - std::max(area.top, 0.0);
        return std::max(0.0, width) * std::max(0.0, height) * scale * scale;
    };
    if (const auto* picture = std::get_if<drawn::Picture>(&command)) {
        const Look& look = picture->look;
        const bool copied = picture->frame->opaque && look.alpha >= 1 && look.angle == 0 &&
                            look.blend == Blend::normal && look.scale_x == 1 && look.scale_y == 1;
        return shown(upright_area(*picture)) * (copied ? 1 : look.alpha < 1 ? 2 * blending : blending);
    }
    if (const auto* fill = std::get_if<drawn::Fill>(&command))
        return shown(fill->area) * (fill->alpha < 1 ? blending : 1);
    return 0;
}

// Whether a picture is drawn at its own size, upright: SDL lays a band of it, clipped, as it lays those rows
// of all of it.
bool unscaled(const Look& look) {
    return look.angle == 0 && std::abs(look.scale_x) == 1 && std::abs(look.scale_y) == 1;
}

// Whether a picture is painted as a plain copy of its pixels: opaque, at its own size, upright, at alpha 1.
bool copied_plainly(const drawn::Picture& picture) {
    const Look& look = picture.look;
    return picture.frame->opaque && look.alpha >= 1 && look.angle == 0 && look.blend == Blend::normal &&
           look.colour == white && look.scale_x == 1 && look.scale_y == 1;
}

// Whether a picture with alpha in its pixels is laid as its spans are: at its own size, mirrored or not,
// upright, untinted, at any alpha.
bool laid_by_spans(const drawn::Picture& picture) {
    const Look& look = picture.look;
    return !picture.frame->opaque && look.angle == 0 && look.blend == Blend::normal && look.colour == white &&
           unscaled(look);
}

// What making a picture ready to be painted into a layer costs beyond painting it, in pixels copied: one that
// waits decoded, or is kept as it was decoded, is copied into a texture of its own, which is allocated and
// cleared first; but a large opaque one copied plainly is copied into the layer from its own pixels.
double Painter::readying_cost(const drawn::Picture& picture) const {
    const SpriteFrame& frame = *picture.frame;
    const auto found = pictures_.find(frame.file);
    if (found != pictures_.end() && !found->second.held && !found->second.patch) return 0;
    const double pixels = pixels_of(frame.rect);
    if (retains_ && copied_plainly(picture) && pixels >= fewest_pixels_spanned &&
        (found == pictures_.end() || !found->second.spans)) {
        return 0;
    }
    // Nor one with alpha in its pixels kept so, which is laid into it by its spans.
    if (retains_ && laid_by_spans(picture) && pixels >= fewest_pixels_spanned &&
        (found == pictures_.end() || (found->second.held && found->second.spans))) {
        return 0;
    }
    return 2 * pixels;
}

// What painting a piece of the room costs, in pixels copied: its clearing, and each thing in it within the
// piece, as a part of a layer counts it, with the texture that a picture not yet held makes.
double Painter::piece_cost(const DrawList& picture, std::size_t begin, std::size_t end) const {
    const Rect area = std::get<drawn::BeginBake>(picture[begin]).area;
    const auto within = [&area, this](const Rect& drawn) {
        const double left = std::max(area.left, drawn.left);
        const double top = std::max(area.top, drawn.top);
        const double width = std::min(area.right(), drawn.right()) - left;
        const double height = std::min(area.bottom(), drawn.bottom()) - top;
        return width > 0 && height > 0 ? pixels_of({left, top, width, height}) : 0.0;
    };
    double cost = pixels_of(area);
    for (std::size_t index = begin + 1; index < end; ++index) {
        const drawn::Command& command = picture[index];
        if (const auto* shown = std::get_if<drawn::Picture>(&command)) {
            const double blending = copied_plainly(*shown)  ? 1
                                    : shown->look.alpha < 1 ? 2 * baking_cost
                                                            : baking_cost;
            cost += within(upright_area(*shown)) * blending + readying_cost(*shown);
        } else if (const auto* fill = std::get_if<drawn::Fill>(&command)) {
            cost += within(fill->area) * (fill->alpha < 1 ? baking_cost : 1);
        }
    }
    return cost;
}

// Paints a command into the layer being made. A large opaque picture kept as it was decoded and copied
// plainly (a room's background) is copied into it from its pixels, within the clip: making it a texture
// first cost the part as much again, and the faults of its fresh pages. One with alpha in its pixels kept so
// (a room's blood, a stain) is laid into it by its spans, as on the screen.
void Painter::paint_in_layer(const drawn::Command& command) {
    const auto* shown = std::get_if<drawn::Picture>(&command);
    if (shown && retains_ && laid_by_spans(*shown) && upright_area(*shown).overlaps(canvas_) &&
        lay_in_layer(*shown)) {
        return;
    }
    if (shown && retains_ && copied_plainly(*shown) && upright_area(*shown).overlaps(canvas_)) {
        Cached& cached = texture_of(*shown->frame);
        SDL_Rect target = in_pixels(upright_area(*shown));
        if (std::abs(target.w - cached.width) == 1) target.w = cached.width;
        if (std::abs(target.h - cached.height) == 1) target.h = cached.height;
        SDL_Texture* const layer = SDL_GetRenderTarget(renderer_);
        int width = 0;
        int height = 0;
        if (cached.held && !cached.spans && layer && target.w == cached.width && target.h == cached.height &&
            SDL_QueryTexture(layer, nullptr, nullptr, &width, &height) == 0) {
            SDL_Rect within{0, 0, width, height};
            if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &within);
            SDL_Rect area{};
            if (SDL_IntersectRect(&target, &within, &area)) {
                const SDL_Surface& from = *cached.held;
                SDL_RenderFlush(renderer_);
                SDL_UpdateTexture(layer, &area,
                                  static_cast<const std::uint8_t*>(from.pixels) +
                                      static_cast<std::ptrdiff_t>(area.y - target.y) * from.pitch +
                                      static_cast<std::ptrdiff_t>(area.x - target.x) * 4,
                                  from.pitch);
            }
            return;
        }
    }
    std::visit([this](const auto& drawn) { paint(drawn); }, command);
}

// Lays a picture with alpha in its pixels, kept as it was decoded, into the layer being made by its spans, a
// few rows of the layer at a time read, laid over and written back, within the clip. Says whether it did; a
// picture with a texture is drawn into the layer by SDL. Made a texture there, a room's blood of 1.8 million
// pixels at full HD cost the part that took it 8.5 to 10 ms, most of it the faults of the texture's fresh
// pages, as the pill took hold.
bool Painter::lay_in_layer(const drawn::Picture& picture) {
    Cached& cached = texture_of(*picture.frame);
    SDL_Rect target = in_pixels(upright_area(picture));
    if (std::abs(target.w - cached.width) == 1) target.w = cached.width;
    if (std::abs(target.h - cached.height) == 1) target.h = cached.height;
    SDL_Texture* const layer = SDL_GetRenderTarget(renderer_);
    int width = 0;
    int height = 0;
    if (!cached.held || !cached.spans || !layer || target.w != cached.width || target.h != cached.height ||
        SDL_QueryTexture(layer, nullptr, nullptr, &width, &height) != 0) {
        return false;
    }
    SDL_Rect within{0, 0, width, height};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &within);
    SDL_Rect area{};
    if (!SDL_IntersectRect(&target, &within, &area)) return true;
    const Look& look = picture.look;
    const int flip =
        (look.scale_x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (look.scale_y < 0 ? SDL_FLIP_VERTICAL : 0);
    // A few rows at a time, so that what is read of the layer takes little beside it.
    constexpr int rows_at_once = 32;
    layer_rows_.resize(static_cast<std::size_t>(area.w) * rows_at_once);
    const int pitch = area.w * 4;
    const sdl::Owned<SDL_Surface> rows{SDL_CreateRGBSurfaceWithFormatFrom(
        layer_rows_.data(), area.w, rows_at_once, 32, pitch, SDL_PIXELFORMAT_RGB888)};
    if (!rows) return false;
    const SDL_Surface& from = *cached.held;
    SDL_RenderFlush(renderer_);
    for (int y = area.y; y < area.y + area.h; y += rows_at_once) {
        const SDL_Rect part{area.x, y, area.w, std::min(rows_at_once, area.y + area.h - y)};
        if (SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_RGB888, layer_rows_.data(), pitch) != 0)
            return false;
        lay_spans(*rows, {0, 0, part.w, part.h}, {target.x - part.x, target.y - part.y, target.w, target.h},
                  static_cast<const Uint32*>(from.pixels), from.pitch / 4, alpha_byte(look.alpha), flip,
                  *cached.spans);
        SDL_UpdateTexture(layer, &part, layer_rows_.data(), pitch);
    }
    return true;
}

// Paints the next part of the layer being made, and makes it the layer once it is whole (the layer it
// replaces is kept as the spare, in case it comes back). Says whether it did.
bool Painter::go_on_with_layer(const DrawList& picture) {
    const Timed timed{"part of a layer"};
    layer_part_at_ = paintings_;
    Layer& made = spare_;
    const std::size_t start = made.start;
    const Point shift = shift_of(picture[start]);
    const Point moved = shift - made.origin;
    const double in_game = made.margin / letterbox_.scale;
    offset_ = moved + Point{in_game, in_game};
    canvas_ = {-in_game - moved.x, -in_game - moved.y, screen.width + 2 * in_game,
               screen.height + 2 * in_game};
    SDL_SetRenderTarget(renderer_, made.texture.get());
    int width = 0;
    int height = 0;
    SDL_QueryTexture(made.texture.get(), nullptr, nullptr, &width, &height);
    // A screen and a half of pixels copied, or a third of a screen blended, in a painting; behind a fade, a
    // screen, for the painting makes textures as well. What each command will cost is counted before it is
    // painted, the textures it makes with it, and one that would take the part beyond its share waits for
    // the next; one that costs more than a share alone is painted a band of rows in each part. The first
    // part clears the layer, and the last lays its veil over it: both count as well.
    const double most = (hidden_ ? 1.0 : 1.5) * letterbox_.area.w * letterbox_.area.h;
    double cost = 0;
    if (!pending_cleared_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_);
        pending_cleared_ = true;
        cost += 1.0 * width * height;
    }
    // Paints a command, or the next band of its rows where all of it would cost more than `share`, and
    // counts what that cost. Says whether it is painted whole.
    const auto paint_part = [&](const drawn::Command& command, double painting, double share) {
        const auto* laid = std::get_if<drawn::Picture>(&command);
        const bool in_bands =
            pending_rows_ > 0 || (painting > share && (std::holds_alternative<drawn::Fill>(command) ||
                                                       (laid && unscaled(laid->look))));
        const double before = made_;
        if (!in_bands) {
            paint_in_layer(command);
            cost += painting + made_ - before;
            return true;
        }
        // At least a sixteenth of the layer a band, or what is left of it.
        const int rows = std::min(
            std::max(static_cast<int>(height * std::max(share, 0.0) / painting), std::max(1, height / 16)),
            height - pending_rows_);
        const SDL_Rect band{0, pending_rows_, width, rows};
        SDL_RenderSetClipRect(renderer_, &band);
        paint_in_layer(command);
        SDL_RenderSetClipRect(renderer_, nullptr);
        cost += painting * rows / height + made_ - before;
        pending_rows_ += rows;
        if (pending_rows_ < height) return false;
        pending_rows_ = 0;
        return true;
    };
    std::size_t& next = *pending_;
    while (next < made.commands.size()) {
        const drawn::Command& command = picture[start + next];
        // A picture not decoded yet is never waited for: it is expected, and comes in a later part. Behind a
        // fade, a part waits for its pictures to be made textures ahead.
        const auto* shown = std::get_if<drawn::Picture>(&command);
        const bool seen = shown && (shown->look.angle != 0 || upright_area(*shown).overlaps(canvas_));
        if (seen && !at_hand(*shown->frame)) {
            decoder_.expect(*shown->frame, letterbox_.scale, paintings_);
            break;
        }
        const double painting = std::max(1.0, layer_cost(command, letterbox_.scale));
        const double readying = seen && pending_rows_ == 0 ? readying_cost(*shown) : 0;
        const double share = most - cost - readying;
        // One that fits in a part of its own waits for it; a larger one begins its bands at once.
        if (cost > 0 && (share <= 0 || (painting > share && painting <= most))) break;
        if (!paint_part(command, painting, share)) break;
        ++next;
    }
    bool whole = next == made.commands.size();
    if (whole && made.veil && veil_readying_ < 0) {
        if (const auto veil = veil_after(picture, start + made.commands.size())) {
            const drawn::Command& laid = picture[*veil];
            const double painting = layer_cost(laid, letterbox_.scale);
            if (cost > 0 && (cost >= most || (cost + painting > most && painting <= most))) {
                whole = false;
            } else {
                whole = paint_part(laid, painting, most - cost);
            }
        }
        if (whole) veil_readying_ = 0;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, &letterbox_.area);
    offset_ = {};
    canvas_ = screen;
    spare_since_ = paintings_;
    if (whole && made.veil && !ready_to_wear(picture, start + made.commands.size(), *made.veil, cost == 0))
        return false;
    if (!whole) return false;
    pending_.reset();
    made.painted = ++layers_painted_;
    std::swap(layer_, spare_);
    return true;
}

// What lies over a layer with a veil, and under the veil, wears it once the layer shows: each picture there
// is shown as its veiled copy. Those copies are made before the layer shows, one in each painting that makes
// nothing else (`may_make`), and a few paintings at most, for a figure that moves wants a new one in each.
// Made as the layer first showed, the purse's panel's, under the veil of a document opened from it, cost that
// painting 4 to 6 ms at full HD. Says whether they are made.
bool Painter::ready_to_wear(const DrawList& picture, std::size_t from, const drawn::Command& veil,
                            bool may_make) {
    constexpr int most_paintings = 4;
    const std::optional<std::size_t> laid = veil_after(picture, from);
    if (!laid || veil_readying_ >= most_paintings) return true;
    if (!may_make) return false;
    ++veil_readying_;
    veiling_ = veil_pixel(veil);
    const double before = made_;
    for (std::size_t index = from; index < *laid && made_ == before; ++index) {
        const auto* shown = std::get_if<drawn::Picture>(&picture[index]);
        if (shown && at_hand(*shown->frame)) prepare(*shown);
    }
    veiling_ = 0;
    return made_ == before;
}

// Whether the picture is held, or can be had without decoding it.
bool Painter::at_hand(const SpriteFrame& frame) const {
    if (frame.file.empty() || pictures_.contains(frame.file)) return true;
    // Behind a fade, only a texture: a picture is made one ahead, a part in each painting.
    return !hidden_ && ((upload_ && upload_->frame == &frame) || decoder_.decoded(frame, letterbox_.scale));
}

// The first painting at a new scale opened its typeface there, 5.5 to 6 ms at full HD, and the game's very
// first painting faulted in the pages of the window's pixels as well, while the pictures it showed were still
// being decoded: the first frame at a first start took 36 ms. They are made ready beside the decoding, as
// soon as the game says what will show at that scale.
void Painter::ready_for(const Letterbox& letterbox) {
    if (letterbox.scale == typeface_scale_) return;
    if (typeface_ahead_.valid()) typeface_ahead_.get();
    typeface_scale_ = letterbox.scale;
    typeface_ahead_ = std::async(std::launch::async, [scale = letterbox.scale] { return Typeface{scale}; });
    // Until the window first shows, nothing but the painter touches its pixels, and it waits for them. A
    // band of rows on each of a few threads: the pages fault in side by side.
    if (shown_once_ || screen_ahead_.front().valid()) return;
    SDL_Surface* const pixels = screen_pixels();
    if (!pixels || SDL_MUSTLOCK(pixels)) return;
    const int bands = static_cast<int>(screen_ahead_.size());
    for (int band = 0; band < bands; ++band) {
        screen_ahead_[static_cast<std::size_t>(band)] =
            std::async(std::launch::async,
                       [pixels, first = pixels->h * band / bands, end = pixels->h * (band + 1) / bands] {
                           for (int y = first; y < end; ++y) {
                               std::memset(static_cast<std::uint8_t*>(pixels->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * pixels->pitch,
                                           0, static_cast<std::size_t>(pixels->w) * 4);
                           }
                       });
    }
}

// The typeface at the screen's scale, once it is open.
const Typeface& Painter::typeface() {
    if (typeface_ahead_.valid()) {
        const Waited waiting;
        typeface_.emplace(typeface_ahead_.get());
    }
    return *typeface_;
}

// What is kept, or on its way into a texture, is not decoded again; that the game expects it keeps it.
void Painter::expect(const SpriteFrame& frame, const Letterbox& letterbox) {
    if (letterbox.scale != letterbox_.scale || typeface_scale_ == 0) ready_for(letterbox);
    // What is said while the next room's exit is taken is kept as this room lets go of its pictures.
    if (next_room_expected_ + a_moment >= paintings_) for_next_room_.insert(frame.file);
    if (letterbox.scale == letterbox_.scale) {
        if (upload_ && upload_->frame->file == frame.file) {
            upload_->expected = paintings_;
            upload_->guess = false;
            return;
        }
        if (const auto kept = pictures_.find(frame.file); kept != pictures_.end()) {
            kept->second.expected = paintings_;
            kept->second.expected_frame = &frame;
            kept->second.guess = false;
            return;
        }
    }
    decoder_.expect(frame, letterbox.scale, paintings_);
}

void Painter::forget_expected() {
    decoder_.forget(paintings_);
    if (upload_ && upload_->expected < paintings_) upload_.reset();
    std::erase_if(pictures_, [this](const auto& entry) {
        return entry.second.ahead && entry.second.expected < paintings_;
    });
}

// The frames that are likely to follow one that has just shown for the first time: the next few, and the one
// before, for a sprite that plays back and forth.
void Painter::expect_neighbours(const SpriteFrame& frame) {
    index_sprites();
    const auto found = sprite_of_frame_.find(&frame);
    if (found == sprite_of_frame_.end()) return;
    const auto& [frames, index] = found->second;
    const std::size_t count = frames->size();
    constexpr std::size_t ahead = 3;
    const auto guess = [this](const SpriteFrame& likely) {
        if (!pictures_.contains(likely.file)) decoder_.expect(likely, letterbox_.scale, paintings_, true);
    };
    for (std::size_t step = 1; step <= std::min(ahead, count - 1); ++step)
        guess((*frames)[(index + step) % count]);
    if (count > ahead + 1) guess((*frames)[(index + count - 1) % count]);
}

void Painter::index_sprites() {
    if (!sprite_of_frame_.empty() && Sprite::entries().size() == sprites_indexed_) return;
    sprite_of_frame_.clear();
    for (const auto& [name, entry] : Sprite::entries()) {
        if (!entry.data) continue;
        const std::vector<SpriteFrame>& frames = entry.data->frames;
        for (std::size_t index = 0; index < frames.size(); ++index)
            sprite_of_frame_.emplace(&frames[index], std::pair{&frames, index});
    }
    sprites_indexed_ = Sprite::entries().size();
}

void Painter::expect_next_room() {
    if (next_room_expected_ + a_moment < paintings_) {
        for_next_room_.clear();
        next_room_since_ = paintings_;
    }
    next_room_expected_ = paintings_;
}

void Painter::end_room() {
    ending_room_ = true;
    // What the next room expects as it begins is for it too.
    expect_next_room();
}

void Painter::release_pictures() {
    const Timed timed{"let go of the room's pictures"};
    ending_room_ = false;
    // Only what was expected since the exit was taken, and only if it was last said a moment ago: a walk to a
    // door that was called off leaves nothing behind.
    if (next_room_expected_ + a_moment < paintings_) return release_all();
    next_room_expected_ = std::numeric_limits<long>::min();
    decoder_.forget(next_room_since_);
    std::map<std::string, Cached> kept;
    for (auto& [file, cached] : pictures_) {
        // A patch needs its sprite's first frame, which the next room may not want.
        if (for_next_room_.contains(file) && !cached.patch) kept.emplace(file, std::move(cached));
    }
    std::optional<Upload> upload;
    if (upload_ && for_next_room_.contains(upload_->frame->file)) upload = std::move(upload_);
    for_next_room_.clear();
    drop_textures();
    pictures_ = std::move(kept);
    upload_ = std::move(upload);
}

void Painter::release_everything() {
    release_all();
    drop_layers();
    letting_go_.clear();
}

// What a room change let go of is freed a share in each painting, the largest first: freed at once, a room's
// pictures took the painting in which it ended 5 to 12 ms at full HD, most of it giving their pages back.
void Painter::free_a_share() {
    if (letting_go_.empty()) return;
    const Timed timed{"freed pictures let go of"};
    const double share = 2.0 * letterbox_.area.w * letterbox_.area.h;
    for (double freed = 0; !letting_go_.empty() && freed < share; letting_go_.pop_back())
        freed += letting_go_.back().pixels();
}

void Painter::release_all() {
    next_room_expected_ = std::numeric_limits<long>::min();
    ending_room_ = false;
    for_next_room_.clear();
    decoder_.forget_all();
    drop_textures();
}

void Painter::drop_textures() {
    upload_.reset();
    for (auto& [file, cached] : pictures_) letting_go_.push_back(std::move(cached));
    for (auto& [variant, cached] : variants_) letting_go_.push_back(std::move(cached));
    std::ranges::sort(letting_go_, {}, &Cached::pixels);
    pictures_.clear();
    let_go_.fill(0);
    texts_.clear();
    variants_.clear();
    asked_.clear();
    surface_.reset();
    tile_.reset();
    tile_pixel_ = 0;
    // The layers' textures are kept for the next room, which begins with a layer as well: made anew, each
    // cost a fault for every page of it, 6 to 9 ms at full HD, in the next room's first paintings. The one
    // that the next layer is painted into is the spare, so that one texture is as good as two.
    forget_layers();
    bakes_.clear();
    pending_.reset();
    last_.clear();
    shown_.reset();
    alike_ends_ = {};
    broken_ = -frames_to_grow;
    held_ = false;
    last_veil_.reset();
    veil_frames_ = 0;
}

// What the layers hold is forgotten; their textures are kept, while the screen keeps its size, for the next
// layers to be painted into.
void Painter::forget_layers() {
    if (!spare_.texture) std::swap(layer_, spare_);
    for (Layer* layer : {&layer_, &spare_})
        *layer = {.texture = std::move(layer->texture), .margin = layer->margin};
    layered_since_kept_ = false;
}

// The layers' textures go as well: the screen has changed its size, or the renderer has lost them.
void Painter::drop_layers() {
    layer_ = {};
    spare_ = {};
    pending_.reset();
}

double Painter::pixels_held() const {
    double pixels = decoder_.held();
    for (const Layer* layer : {&layer_, &spare_}) {
        int width = 0;
        int height = 0;
        if (layer->texture && SDL_QueryTexture(layer->texture.get(), nullptr, nullptr, &width, &height) == 0)
            pixels += 1.0 * width * height;
    }
    for (const auto& [file, cached] : pictures_) pixels += cached.pixels();
    for (const auto& [variant, cached] : variants_) pixels += cached.width * cached.height;
    if (upload_) pixels += 2.0 * upload_->pixels->w * upload_->pixels->h;
    return pixels;
}

void Painter::forget_unused() {
    const bool room_ended = ending_room_;
    if (room_ended) release_pictures();
    free_a_share();
    decoder_.forget(paintings_ - expected_lifetime);
    std::erase_if(texts_,
                  [this](const auto& entry) { return entry.second.last_used + text_lifetime < paintings_; });

    std::erase_if(asked_, [this](const auto& entry) { return entry.second.second + 1 < paintings_; });
    if (drawn_whole_.size() > 64) drawn_whole_.clear();
    if (whole_frames_.size() > 64) whole_frames_.clear();
    // A picture that turns leaves a trail of angles behind it.
    std::erase_if(variants_, [this](const auto& entry) {
        return entry.first.angle != 0 && entry.second.last_used + text_lifetime < paintings_;
    });

    // Bakes are kept a while after they leave the screen, so that a view that goes to and fro need not paint
    // them again, but no more than fill a few screens, nor more than the pictures kept and held ahead leave
    // of all that the painter may hold: what the game expects next comes before a piece that may come back.
    constexpr long bake_lifetime = 90;
    std::erase_if(bakes_, [this](const Bake& bake) { return bake.last_used + bake_lifetime < paintings_; });
    const Holdings held = holdings();
    double baked = held.baked;
    const double room_for_bakes =
        std::min(bake_screens * letterbox_.area.w * letterbox_.area.h,
                 most_held() - (held.kept - held.came_back) - decoder_.held() - held.made_ahead);
    // Where the pictures that show fill the sum themselves, the pieces go, but for those in this painting.
    while (baked > room_for_bakes && !bakes_.empty()) {
        const auto stalest = std::ranges::min_element(bakes_, {}, &Bake::last_used);
        if (stalest->last_used == paintings_) break;
        baked -= stalest->width * stalest->height;
        bakes_.erase(stalest);
    }

    // The layers' textures that a room change kept go where the next room paints pieces of the room and has
    // begun no layer of its own: a room that scrolls (the maze) has none, and its pieces take their room.
    if (!layered_since_kept_ && !bakes_.empty()) drop_layers();
    // A layer that has not come back in a few seconds is not likely to: it is forgotten, and its texture kept
    // for the next one, since a new texture of a screen's size costs a fault for each page of it as it is
    // first cleared. The bounds leave room for the layer and the one before.
    constexpr long spare_lifetime = 90;
    if (!pending_ && !spare_.commands.empty() && paintings_ - spare_since_ > spare_lifetime) {
        spare_.commands.clear();
        spare_.veil.reset();
    }
    // A picture made a texture ahead is not yet shown: it belongs with what is decoded ahead, and stays until
    // it shows, or until it is let go of as a picture decoded ahead would be, unsaid for so long. Said again
    // it stays: the inventory, said in every frame while she walked to a thing to pick up, was let go of as
    // she got there, 600 paintings after it was made ready.
    std::erase_if(pictures_, [this](const auto& entry) {
        return entry.second.ahead &&
               std::max(entry.second.last_used, entry.second.expected) + expected_lifetime < paintings_;
    });
    // A patch is small beside the decoding it spares: it stays for as long as its first frame does.
    std::erase_if(pictures_,
                  [this](const auto& entry) { return entry.second.patch && !base_of(entry.second); });
    const auto [pixels, ahead] = let_go_of_stale(0);
    // The painting in which a room ended has done the next room's beginning as well: what waits decoded is
    // made a texture from the next painting on, behind the next room's fade.
    if (!room_ended) make_ready_ahead(pixels, ahead);
    if (painting_log().on) log_holdings();
    ++paintings_;
}

// Tells the painting log what is held, kind by kind, for the benchmarks to see where the memory goes.
void Painter::log_holdings() const {
    enum Kind {
        kept,
        came_back,
        as_decoded,
        patches,
        made_ahead,
        decoded_ahead,
        bakes,
        layers,
        variants,
        texts,
        others,
        kinds
    };
    static constexpr std::array<const char*, kinds> names{
        "pictures kept",      "came back", "kept as decoded", "patches", "made ahead", "decoded ahead",
        "pieces of the room", "layers",    "variants",        "texts",   "surfaces"};
    std::array<double, kinds> pixels{};
    const auto of_texture = [](SDL_Texture* texture) {
        int width = 0;
        int height = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        return 1.0 * width * height;
    };
    for (const auto& [file, cached] : pictures_) {
        const Kind kind = cached.ahead       ? made_ahead
                          : cached.patch     ? patches
                          : cached.came_back ? came_back
                          : cached.held      ? as_decoded
                                             : kept;
        pixels[kind] += cached.pixels();
    }
    if (upload_) pixels[made_ahead] += 2.0 * upload_->pixels->w * upload_->pixels->h;
    pixels[decoded_ahead] = decoder_.held();
    for (const Bake& bake : bakes_) pixels[bakes] += 1.0 * bake.width * bake.height;
    pixels[layers] = of_texture(layer_.texture.get()) + of_texture(spare_.texture.get());
    for (const auto& [variant, cached] : variants_) pixels[variants] += 1.0 * cached.width * cached.height;
    for (const auto& [text, cached] : texts_) pixels[texts] += 1.0 * cached.width * cached.height;
    pixels[others] = of_texture(surface_.get()) + of_texture(tile_.get());
    std::vector<PaintingLog::Holding>& held = painting_log().held;
    held.clear();
    for (int kind = 0; kind < kinds; ++kind) held.push_back({names[kind], pixels[kind]});
}

// A still frame is not painted again, and a film's shot may hold one for a second or more while its next
// frame waits decoded: it goes on being made a texture meanwhile.
void Painter::between_paintings() {
    free_a_share();
    if (ending_room_) return release_pictures();
    const Holdings held = holdings();
    const double ahead = decoder_.held() + held.made_ahead;
    make_ready_ahead(held.kept - std::min(held.came_back, room_for_what_came_back(held, ahead)), ahead, true);
}

bool Painter::was_let_go(const std::string& file) const {
    return std::ranges::find(let_go_, std::hash<std::string>{}(file)) != let_go_.end();
}

// A figure's frame that was let go of to make room and then came back (her walk, or a creature that loops,
// where the room's own pictures fill the bounds) would be let go of again before it came round, and decoded
// at every turn. It is spared from the bounds in what the rest of what the painter holds, with `ahead`
// pixels held ahead, leaves of the one sum: as the next room is decoded ahead, or the pieces of the room
// fill, it gives way. A backdrop is not spared: a film's loop of them would hold as much as the maze's
// pieces.
double Painter::room_for_what_came_back(const Holdings& held, double ahead) const {
    return std::max(0.0, most_held() - held.baked - (held.kept - held.came_back) - ahead);
}

double Painter::most_held() const { return screens_held * letterbox_.area.w * letterbox_.area.h; }

bool Painter::came_back(const SpriteFrame& frame) const {
    const double scale = letterbox_.scale;
    return frame.rect.width * scale * frame.rect.height * scale <=
               largest_figure * letterbox_.area.w * letterbox_.area.h &&
           was_let_go(frame.file);
}

// Makes what waits decoded a texture, a part of it at a time, and gives the decoder what room is left, with
// `pixels` kept and `ahead` held ahead.
void Painter::make_ready_ahead(double pixels, double ahead, bool between) {
    const double held_bound = bounds().second;
    // A picture decoded ahead is made a texture before it first shows, a part of it in each painting, while
    // all that is held keeps within the bound on both together (which it moves from one to the other): the
    // painting that first shows a large picture would otherwise copy it whole as well, 5 to 10 ms at full HD,
    // and a film's shot begins with several.
    const auto kept = [this](const SpriteFrame& frame) { return pictures_.contains(frame.file); };
    const SpriteFrame* next = upload_ ? nullptr : decoder_.ready(letterbox_.scale, kept);
    const double scale = letterbox_.scale;
    // Beyond the bound, one that comes in as a patch over a first frame that is kept still comes in, for that
    // makes room: a frame of the yard's night is 2.4 million pixels decoded and a tenth of that as a patch.
    std::unique_ptr<const Patch> patch;
    if (next && pixels + ahead > held_bound) {
        if (!whole_frames_.contains(next) && first_held(*next)) {
            decoder_.with_ready(*next, scale,
                                [&](const Decoded& decoded) { patch = patch_for(*next, *decoded.pixels); });
            if (!patch) whole_frames_.insert(next);
        }
        if (!patch) next = nullptr;
    }
    if (next && !patch) {
        // Held twice while it is made a texture: what came back gives way to the second copy first.
        double coming = 0;
        decoder_.with_ready(*next, scale, [&coming](const Decoded& decoded) {
            coming = decoded.pixels->w * decoded.pixels->h;
        });
        // But not what the screen shows: between paintings, a film's frame that held for a second was let go
        // of for the second copy of a picture of a later moment, and decoded again as the next painting
        // showed it still (the maze's way out, 25 ms at full HD).
        let_go_of_stale(0, coming, between);
    }
    if (next) begin_upload(*next, std::move(patch));
    constexpr double pixels_a_painting = 1e6;
    // Behind a fade, a painting that has made its share of textures already makes no more.
    if (upload_ && (!hidden_ || made_ <= 0))
        go_on_uploading(std::max(1, static_cast<int>(pixels_a_painting / upload_->pixels->w)));
    // What is decoded ahead makes do with what the pictures kept leave of the two bounds, less what is made a
    // texture ahead (held twice while it is made), so that all the painter holds stays within them. What the
    // game expects may have that up to the bound on what is decoded ahead; a guess only that bound less what
    // is made a texture ahead. With no room left, a picture that the game expects is still decoded ahead once
    // nothing else is held; a guess waits for room.
    double made_ahead = upload_ ? 2.0 * upload_->pixels->w * upload_->pixels->h : 0;
    for (const auto& [file, cached] : pictures_) {
        if (cached.ahead) made_ahead += cached.pixels();
    }
    const double full_ahead =
        std::min(ahead_screens * letterbox_.area.w * letterbox_.area.h, most_pixels_ahead);
    // Nor more than the rest leave of the one sum: what the game expects and finds no room has what came
    // back, and the pieces of the room, give way to it first (`let_go_of_stale`), and is decoded once they
    // have.
    double held_all = 0;
    for (const auto& [file, cached] : pictures_) {
        if (!cached.ahead) held_all += cached.pixels();
    }
    for (const auto& [variant, cached] : variants_) held_all += cached.width * cached.height;
    for (const Bake& bake : bakes_) held_all += bake.width * bake.height;
    const double room = std::min(held_bound - pixels, most_held() - held_all);
    const std::pair ahead_bound{std::clamp(room - made_ahead, 0.0, full_ahead),
                                std::clamp(std::min(room, full_ahead) - made_ahead, 0.0, full_ahead)};
    if (ahead_bound != ahead_bound_) {
        ahead_bound_ = ahead_bound;
        decoder_.set_bound(ahead_bound.first, ahead_bound.second);
    }
}

// What may be kept, and that with what is decoded ahead.
std::pair<double, double> Painter::bounds() const {
    const double screen = letterbox_.area.w * letterbox_.area.h;
    const double budget = std::min(screens_kept * screen, most_pixels_kept);
    return {budget, budget + std::min(ahead_screens * screen, most_pixels_ahead)};
}

Painter::Holdings Painter::holdings() const {
    Holdings held{.made_ahead = upload_ ? 2.0 * upload_->pixels->w * upload_->pixels->h : 0};
    for (const auto& [file, cached] : pictures_) {
        (cached.ahead ? held.made_ahead : held.kept) += cached.pixels();
        if (cached.came_back && !cached.ahead) held.came_back += cached.pixels();
    }
    for (const auto& [variant, cached] : variants_) held.kept += cached.width * cached.height;
    for (const Bake& bake : bakes_) held.baked += 1.0 * bake.width * bake.height;
    return held;
}

// Lets go of the pictures and copies shown longest ago until what is kept, with `coming` pixels more, is
// within its bound, and what came back within what the rest leave of the one sum: but not what showed a
// moment ago while all that is held stays within both bounds together and the sum, nor anything this painting
// has shown. Gives what is then kept, and what is held ahead.
std::pair<double, double> Painter::let_go_of_stale(double coming, double made_twice, bool between) {
    // Between paintings the screen still shows the last.
    const long on_screen = between ? paintings_ - 1 : paintings_;
    const auto [budget, held_bound] = bounds();
    const Holdings held = holdings();
    double all_kept = held.kept;
    double made_ahead = held.made_ahead;
    double came_back = held.came_back;
    const double waiting = decoder_.waiting();
    // What came back has what the rest leave of the one sum, the picture that the game waits for among the
    // rest; what is kept, as the bounds count it, is what is not so spared.
    double spared = 0;
    double pixels = 0;
    const auto count = [&](double ahead) {
        spared = room_for_what_came_back({.kept = all_kept, .came_back = came_back, .baked = held.baked},
                                         ahead + waiting + made_twice);
        pixels = all_kept - std::min(came_back, spared);
    };
    count(decoder_.held() + made_ahead);
    // What was made a texture ahead on a guess gives way to what the game expects, as a guess decoded does.
    if (waiting > 0 && pixels + coming + decoder_.held() + made_ahead + waiting > held_bound) {
        std::erase_if(pictures_, [&made_ahead](const auto& entry) {
            if (!entry.second.ahead || !entry.second.guess) return false;
            made_ahead -= entry.second.pixels();
            return true;
        });
    }
    double ahead = decoder_.held() + made_ahead;
    // The guesses that wait decoded give way to what the game expects before anything kept does.
    double firm = waiting > 0 ? ahead - decoder_.guessed() : ahead;
    count(firm);
    // A picture that the game says will show again (the kitten's first frame, which is its third too) counts
    // as shown when it said so.
    // What came back is not let go of while all of it is spared: that would make no room.
    const auto last_used = [&came_back, &spared](const auto& entry) {
        return entry.second.ahead || entry.second.patch || (entry.second.came_back && came_back <= spared)
                   ? std::numeric_limits<long>::max()
                   : std::max(entry.second.last_used, entry.second.expected);
    };
    bool guesses_held = true;
    // What the game expects and the decoder has no room for has it made by letting go of what is stale,
    // even while what is kept is within its own bound: a stale picture may be wanted again, the one expected
    // will be.
    // And what came back beyond what the rest leave it goes, the frame shown longest ago first.
    while (pixels + coming > budget || (waiting > 0 && pixels + coming + firm + waiting > held_bound) ||
           came_back > spared) {
        const auto picture = std::ranges::min_element(pictures_, {}, last_used);
        const auto variant = std::ranges::min_element(variants_, {}, last_used);
        const bool take_variant =
            variant != variants_.end() &&
            (picture == pictures_.end() || variant->second.last_used <= last_used(*picture));
        if (!take_variant &&
            (picture == pictures_.end() || last_used(*picture) == std::numeric_limits<long>::max()))
            break;
        const Cached& stalest = take_variant ? variant->second : picture->second;
        if (stalest.last_used >= on_screen) break;
        // A faded, mirrored or scaled copy is made again from its picture in one pass, with nothing to
        // decode. What showed a moment ago gives way to what the game says will show, which waits for room.
        const long shown = take_variant ? stalest.last_used : last_used(*picture);
        if (!take_variant && shown + a_moment >= paintings_ && came_back <= spared &&
            pixels + coming + firm + waiting <= held_bound)
            break;
        // And a guess gives way to what the game says will show again.
        if (!take_variant && stalest.expected > stalest.last_used && guesses_held) {
            guesses_held = false;
            decoder_.forget_guesses();
            std::erase_if(pictures_, [&made_ahead](const auto& entry) {
                if (!entry.second.ahead || !entry.second.guess) return false;
                made_ahead -= entry.second.pixels();
                return true;
            });
            ahead = decoder_.held() + made_ahead;
            firm = waiting > 0 ? ahead - decoder_.guessed() : ahead;
            count(firm);
            continue;
        }
        all_kept -= stalest.pixels();
        if (take_variant) {
            variants_.erase(variant);
        } else {
            // What the game says will show again is decoded ahead again, once there is room.
            if (stalest.expected > stalest.last_used && stalest.expected_frame)
                decoder_.expect(*stalest.expected_frame, letterbox_.scale, stalest.expected);
            if (stalest.came_back) came_back -= stalest.pixels();
            let_go_[let_go_next_++ % let_go_.size()] = std::hash<std::string>{}(picture->first);
            pictures_.erase(picture);
        }
        count(firm);
    }
    return {pixels, ahead};
}

// Rounds the edges and not the size, so that pieces which touch leave no seam.
SDL_Rect Painter::in_pixels(const Rect& area) const {
    const double scale = letterbox_.scale;
    const Rect moved = area.moved(offset_);
    const int left = rounded(moved.left * scale);
    const int top = rounded(moved.top * scale);
    return {left, top, rounded(moved.right() * scale) - left, rounded(moved.bottom() * scale) - top};
}

Painter::Cached Painter::cache(SDL_Surface& surface, int access) {
    Cached made = texture_for(surface, access);
    SDL_UpdateTexture(made.texture.get(), nullptr, surface.pixels, surface.pitch);
    return made;
}

// A texture for the surface's pixels, which are not yet in it.
Painter::Cached Painter::texture_for(const SDL_Surface& surface, int access) {
    auto texture = sdl::own(
        SDL_CreateTexture(renderer_, surface.format->format, access, surface.w, surface.h), "make a texture");
    if (SDL_ISPIXELFORMAT_ALPHA(surface.format->format))
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return {std::move(texture), surface.w, surface.h};
}

// Takes a picture that waits decoded, to be made a texture ahead a part in each painting; or keeps it as a
// patch, which needs no texture.
void Painter::begin_upload(const SpriteFrame& frame, std::unique_ptr<const Patch> patch) {
    // What follows a guess made ready ahead is guessed only once it shows: guesses would else go on begetting
    // guesses of a sprite that is gone, and hold what the game expects out.
    const bool guess = decoder_.guessed(frame, letterbox_.scale);
    Decoded decoded = decoder_.take(frame, letterbox_.scale);
    if (!patch) patch = patch_for(frame, *decoded.pixels);
    if (patch) {
        Cached& kept = pictures_[frame.file] = {.width = decoded.pixels->w, .height = decoded.pixels->h};
        kept.patch = std::move(patch);
        kept.last_used = kept.expected = paintings_;
        kept.ahead = true;
        kept.guess = guess;
        if (!guess) expect_neighbours(frame);
        return;
    }
    Cached made{.width = decoded.pixels->w, .height = decoded.pixels->h};
    // Kept as it was decoded, it needs no texture, but it comes in at the pace of one, so that what is
    // guessed ahead leaves as much room to what the game expects as it did. A room's background, made a
    // texture ahead behind its fade, cost that painting 8 to 9 ms at full HD to allocate and clear it.
    if (!kept_as_decoded(frame, decoded)) {
        const Timed timed{"made a texture ahead", frame.file};
        made = texture_for(*decoded.pixels, SDL_TEXTUREACCESS_STREAMING);
    }
    made.spans = std::move(decoded.spans);
    upload_ = Upload{&frame, std::move(decoded.pixels), std::move(made), 0, paintings_, guess};
}

// Copies the next rows of the picture being made a texture ahead, `rows` of them or all, and keeps it once it
// is whole.
void Painter::go_on_uploading(int rows) {
    Upload& upload = *upload_;
    const Timed timed{"part of a picture made a texture ahead", upload.frame->file};
    SDL_Surface& from = *upload.pixels;
    const int count = std::min(rows, from.h - upload.rows_done);
    const SDL_Rect part{0, upload.rows_done, from.w, count};
    made_ += 1.0 * from.w * count;
    // A picture to be kept as it was decoded has no texture to fill.
    if (upload.made.texture) {
        SDL_UpdateTexture(upload.made.texture.get(), &part,
                          static_cast<const std::uint8_t*>(from.pixels) +
                              static_cast<std::ptrdiff_t>(upload.rows_done) * from.pitch,
                          from.pitch);
    }
    upload.rows_done += count;
    if (upload.rows_done < from.h) return;
    const SpriteFrame& frame = *upload.frame;
    if (!upload.made.texture) upload.made.held = std::move(upload.pixels);
    Cached& kept = pictures_[frame.file] = std::move(upload.made);
    kept.last_used = paintings_;
    kept.expected = upload.expected;
    kept.ahead = true;
    kept.guess = upload.guess;
    const bool guess = upload.guess;
    upload_.reset();
    if (!guess) expect_neighbours(frame);
}

// Pictures are brought to the window's scale once, so that drawing one is mostly a plain copy.
Painter::Cached& Painter::texture_of(const SpriteFrame& frame) {
    if (upload_ && upload_->frame->file == frame.file) go_on_uploading(upload_->pixels->h);
    auto found = pictures_.find(frame.file);
    // A patch whose first frame has been let go of is decoded again.
    if (found != pictures_.end() && found->second.patch && !base_of(found->second)) {
        pictures_.erase(found);
        found = pictures_.end();
    }
    if (found == pictures_.end()) {
        const Timed timed{"picture", frame.file};
        made_ += pixels_of(frame.rect);
        // What is stale is let go of before a picture comes in, and not only once the painting is done: one
        // that shows many pictures for the first time would hold them all beside the stale ones.
        const double scale = letterbox_.scale;
        // A frame that may come in as a patch keeps the first frame that it would be laid over, and is small.
        Cached* const first = first_held(frame);
        if (first) first->last_used = paintings_;
        let_go_of_stale(first ? 0 : frame.rect.width * scale * frame.rect.height * scale);
        Decoded picture = [&] {
            const Timed taking{"of which taken", frame.file};
            const Waited waiting;
            return decoder_.take(frame, scale);
        }();
        Cached made;
        if (auto patch = patch_for(frame, *picture.pixels)) {
            made = {.width = picture.pixels->w, .height = picture.pixels->h};
            made.patch = std::move(patch);
        } else if (kept_as_decoded(frame, picture)) {
            made = held_as_decoded(std::move(picture));
        } else {
            // Streaming, so that its variants can be made from its pixels.
            made = cache(*picture.pixels, SDL_TEXTUREACCESS_STREAMING);
            made.spans = std::move(picture.spans);
        }
        made.came_back = came_back(frame);
        found = pictures_.emplace(frame.file, std::move(made)).first;
        expect_neighbours(frame);
    }
    Cached& cached = found->second;
    // Made a texture ahead, it shows only now: its neighbours were guessed long ago, if at all.
    if (cached.ahead) {
        cached.came_back = came_back(frame);
        expect_neighbours(frame);
    }
    cached.last_used = paintings_;
    cached.ahead = false;
    return cached;
}

// Frames of a loop that fills the screen may differ from the first in a few strokes: held whole, each would
// be decoded again at every turn once they do not all fit beside what shows with them. A frame that differs
// from its sprite's first in no more than this share of its pixels is held as the runs that differ, while the
// first is held whole.
constexpr double most_patched = 0.125;
constexpr int fewest_pixels_patched = 200'000;

std::unique_ptr<const Painter::Patch> Painter::patch_for(const SpriteFrame& frame,
                                                         const SDL_Surface& decoded) {
    const int width = decoded.w;
    const int height = decoded.h;
    Cached* const base = first_held(frame);
    if (!base || decoded.format->format != SDL_PIXELFORMAT_RGB888 || base->width != width ||
        base->height != height) {
        return nullptr;
    }
    void* base_pixels = nullptr;
    int pitch = 0;
    if (!lock_pixels(*base, base_pixels, pitch)) return nullptr;
    const Timed timed{"patch", frame.file};
    auto patch = std::make_unique<Patch>();
    patch->base = &sprite_of_frame_.at(&frame).first->front();
    const auto most = static_cast<std::size_t>(most_patched * width * height);
    // Runs less than this far apart are one: a run costs more to lay than a few pixels.
    constexpr int gap = 8;
    bool small = true;
    for (int y = 0; y < height && small; ++y) {
        const auto* was = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(base_pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * pitch);
        const auto* now = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(decoded.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * decoded.pitch);
        int begin = -1;
        int end = -1;
        const auto close_run = [&] {
            if (begin < 0) return;
            patch->runs.push_back({y, begin, end - begin, patch->pixels.size()});
            patch->pixels.insert(patch->pixels.end(), now + begin, now + end);
            small = patch->pixels.size() <= most;
        };
        for (int x = 0; x < width; ++x) {
            // Only the colour: the fourth byte of an opaque picture means nothing.
            if (((was[x] ^ now[x]) & 0xffffffU) == 0) continue;
            if (begin >= 0 && x - end > gap) {
                close_run();
                begin = -1;
            }
            if (begin < 0) begin = x;
            end = x + 1;
        }
        close_run();
    }
    unlock_pixels(*base);
    if (!small) return nullptr;
    patch->pixels.shrink_to_fit();
    patch->runs.shrink_to_fit();
    return patch;
}

// Whether a picture is kept as it was decoded, with no texture until it is drawn otherwise than on the
// screen's pixels: one laid by its spans, and a large opaque one, copied from its pixels (a background).
bool Painter::kept_as_decoded(const SpriteFrame& frame, const Decoded& decoded) const {
    return retains_ && (decoded.spans ||
                        (frame.opaque && decoded.pixels->w * decoded.pixels->h >= fewest_pixels_spanned));
}

// A large picture with alpha, kept as it was decoded: a texture would cost its pixels again, zeroed and then
// copied, for a figure whose frames each show once.

Painter::Cached Painter::held_as_decoded(Decoded decoded) {
    Cached made{.width = decoded.pixels->w, .height = decoded.pixels->h};
    made.spans = std::move(decoded.spans);
    made.held = std::move(decoded.pixels);
    return made;
}

// Drawn otherwise than laid on the screen's pixels by its spans, a picture kept as it was decoded is made a
// texture, once, and its pixels go into it.
void Painter::make_texture(const SpriteFrame& frame, Cached& held) {
    const Timed timed{"made a texture", frame.file};
    Cached made = cache(*held.held, SDL_TEXTUREACCESS_STREAMING);
    held.texture = std::move(made.texture);
    held.held.reset();
}

// The first frame of the frame's sprite, held whole, if the frame is large and might be held as a patch over
// it.
Painter::Cached* Painter::first_held(const SpriteFrame& frame) {
    const double scale = letterbox_.scale;
    if (!frame.opaque || frame.rect.width * scale * frame.rect.height * scale < fewest_pixels_patched)
        return nullptr;
    index_sprites();
    const auto found = sprite_of_frame_.find(&frame);
    if (found == sprite_of_frame_.end() || found->second.second == 0) return nullptr;
    const SpriteFrame& first = found->second.first->front();
    if (!first.opaque || first.rect != frame.rect || drawn_whole_.contains(&first)) return nullptr;
    const auto held = pictures_.find(first.file);
    return held != pictures_.end() && (held->second.texture || held->second.held) ? &held->second : nullptr;
}

// The first frame that a patch is laid over, if it is held whole.
Painter::Cached* Painter::base_of(const Cached& patched) {
    const auto found = pictures_.find(patched.patch->base->file);
    if (found == pictures_.end() || (!found->second.texture && !found->second.held)) return nullptr;
    return &found->second;
}

// The pixels of a picture held whole, kept as it was decoded or in its texture, which is locked meanwhile.
bool Painter::lock_pixels(Cached& whole, void*& pixels, int& pitch) {
    if (whole.held) {
        pixels = whole.held->pixels;
        pitch = whole.held->pitch;
        return true;
    }
    return SDL_LockTexture(whole.texture.get(), nullptr, &pixels, &pitch) == 0;
}

void Painter::unlock_pixels(Cached& whole) {
    if (!whole.held) SDL_UnlockTexture(whole.texture.get());
}

// Where a patch cannot be laid on the screen's pixels (in a layer, faded, scaled or mirrored), its frame is
// made whole again from the first, with nothing to decode.
void Painter::make_whole(Cached& patched) {
    const Timed timed{"made whole", patched.patch->base->file};
    Cached& base = *base_of(patched);
    base.last_used = paintings_;
    void* from = nullptr;
    int from_pitch = 0;
    if (!lock_pixels(base, from, from_pitch)) return;
    auto texture = sdl::own(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                              patched.width, patched.height),
                            "make a texture");
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    void* to = nullptr;
    int to_pitch = 0;
    if (SDL_LockTexture(texture.get(), nullptr, &to, &to_pitch) != 0) {
        unlock_pixels(base);
        return;
    }
    const auto row = [](void* pixels, int pitch, int y) {
        return reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) +
                                         static_cast<std::ptrdiff_t>(y) * pitch);
    };
    for (int y = 0; y < patched.height; ++y)
        std::copy_n(row(from, from_pitch, y), patched.width, row(to, to_pitch, y));
    for (const Patch::Run& run : patched.patch->runs) {
        std::copy_n(patched.patch->pixels.begin() + static_cast<std::ptrdiff_t>(run.from), run.length,
                    row(to, to_pitch, run.row) + run.column);
    }
    SDL_UnlockTexture(texture.get());
    unlock_pixels(base);
    patched.texture = std::move(texture);
    patched.patch.reset();
}

const Painter::Cached& Painter::texture_of(const std::string& text) {
    // Kept by the line as it is set, which a change of language may change.
    const std::optional<std::string> set = typeset(text);
    const std::string& line = set ? *set : text;
    Cached& cached = texts_[line];
    if (!cached.texture) {
        if (const auto surface = typeface().render(line)) cached = cache(*surface);
    }
    cached.last_used = paintings_;
    return cached;
}

void Painter::paint(const drawn::Picture& picture) {
    if (const auto ready = prepare(picture)) draw(*ready);
}

std::optional<Painter::Prepared> Painter::prepare(const drawn::Picture& picture) {
    const Look& look = picture.look;
    const Rect area = upright_area(picture);
    if (look.angle == 0 && !area.overlaps(canvas_)) return std::nullopt;

    Cached& cached = texture_of(*picture.frame);
    SDL_Rect target = in_pixels(area);
    if (std::abs(look.scale_x) == 1 && std::abs(target.w - cached.width) == 1) target.w = cached.width;
    if (std::abs(look.scale_y) == 1 && std::abs(target.h - cached.height) == 1) target.h = cached.height;
    if (SDL_RectEmpty(&target)) return std::nullopt;

    const int flip =
        (look.scale_x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (look.scale_y < 0 ? SDL_FLIP_VERTICAL : 0);
    const bool plain_copy =
        picture.frame->opaque && look.alpha >= 1 && look.angle == 0 && look.blend == Blend::normal;
    // SDL blends a picture below alpha 1 several times slower than one whose alpha is in its pixels, and it
    // scales and mirrors anew at every draw. A picture drawn so twice running is made so once.
    const bool bake_alpha = look.alpha < 1 && look.colour == white && look.blend != Blend::multiply;
    const bool resized = target.w != cached.width || target.h != cached.height;
    // A picture below alpha 1 is laid at its alpha by the painter on the screen's pixels, at about the cost
    // of laying a faded copy: none is made, which for a close-up at full HD took its painting a pass over
    // millions of pixels.
    const bool laid_faded = bake_alpha && look.angle == 0 && !resized && veiling_ == 0 &&
                            look.blend == Blend::normal && screen_pixels() != nullptr;
    // A patch is laid over its first frame on the screen's pixels; drawn any other way, it is made whole.
    const Patch* patch = nullptr;
    Cached* base = nullptr;
    if (cached.patch) {
        SDL_Surface* const pixels = screen_pixels();
        if (plain_copy && flip == 0 && !resized && veiling_ == 0 && pixels &&
            pixels->format->format == SDL_PIXELFORMAT_RGB888) {
            patch = cached.patch.get();
            base = base_of(cached);
            base->last_used = paintings_;
        } else {
            // A sprite whose frames are drawn at another size (a film's, which zooms) is not patched again.
            if (resized) drawn_whole_.insert(cached.patch->base);
            make_whole(cached);
            if (!cached.texture) return std::nullopt;
        }
    }
    // A picture kept as it was decoded is laid by its spans on the screen's pixels, at its alpha and mirrored
    // or not, or brought to another size there as a zoom is; drawn any other way (turned, tinted, veiled,
    // into a layer or a piece), it is made a texture. A room's blood that fades in as a pill takes hold, a
    // million pixels at full HD, was copied into a texture in the painting that first showed it.
    const SDL_Surface* held = nullptr;
    if (cached.held) {
        SDL_Surface* const pixels = screen_pixels();
        // An opaque one is copied where it is drawn plainly, and blended at an alpha of its own, but SDL
        // mirrors it.
        const bool mirrored_opaque = !cached.spans && look.alpha >= 1 && flip != 0 && !resized;
        if (look.angle == 0 && look.blend == Blend::normal && look.colour == white && veiling_ == 0 &&
            !mirrored_opaque && (!resized || (cached.width >= 2 && cached.height >= 2)) && pixels &&
            pixels->format->format == SDL_PIXELFORMAT_RGB888) {
            held = cached.held.get();
        } else if (veiling_ == 0 || look.angle != 0 || look.blend != Blend::normal ||
                   !(look.colour == white)) {
            make_texture(*picture.frame, cached);
        }
        // One that wears the room's veil is shown as its veiled copy, made from its pixels: the purse's
        // panel, under the veil that a document opened from it lays over the room, was made a texture first,
        // 4 to 5 ms at full HD.
    }
    // A patch's first frame, kept as it was decoded, is copied from its pixels.
    if (base && base->held) held = base->held.get();
    const Cached* shown = base ? base : &cached;
    bool baked = false;
    bool stretched = false;
    // SDL would turn it anew at every draw, and allocate as it does. It is turned once for each angle.
    if (look.angle != 0 && look.blend != Blend::multiply) {
        const Variant wanted{picture.frame,
                             target.w,
                             target.h,
                             flip,
                             bake_alpha ? alpha_byte(look.alpha) : Uint8{SDL_ALPHA_OPAQUE},
                             0,
                             -look.angle};
        shown = &turned(*picture.frame, cached, wanted);
        baked = bake_alpha;
        target = turned_bounds(target, wanted.angle);
    } else if (look.angle == 0 && !laid_faded && (!held || resized) &&
               (flip != 0 || resized || bake_alpha || veiling_ != 0)) {
        const Variant wanted{picture.frame,
                             target.w,
                             target.h,
                             flip,
                             bake_alpha ? alpha_byte(look.alpha) : Uint8{SDL_ALPHA_OPAQUE},
                             veiling_};
        // The veil is worn at once. A fade is baked in once it holds still for two frames; until then the
        // picture wears the veil alone and is laid at its alpha. A picture of another size is made so once
        // it has kept that size for a second, and until then brought to it on the screen as it is laid: a
        // zoom has a new size every frame or two at full HD, and every six to twelve at 854 × 480, where a
        // copy made after ten frames showed for a frame or two and held a screen's pixels more (the maze's
        // film made six and peaked with them, and took 6 ms for each).
        stretched = resized && veiling_ == 0 && look.colour == white && look.blend == Blend::normal &&
                    cached.width >= 2 && cached.height >= 2 && screen_pixels() != nullptr;
        // Painted once into a layer or a piece of the room, a picture that is only mirrored is mirrored at
        // once: SDL's software renderer mirrors through its turning, several times slower than it copies.
        const bool once = flip != 0 && !resized && !bake_alpha && SDL_GetRenderTarget(renderer_) != nullptr;
        const int patience = (veiling_ != 0 && !bake_alpha) || once ? 0 : stretched ? frames_to_settle : 2;
        // Nor is one only faded made so there: it is painted once, or a band of it in each of a few
        // paintings, and its faded copy would cost the painting that makes it more than blending it at its
        // alpha.
        const bool faded_once = bake_alpha && !once && flip == 0 && !resized && veiling_ == 0 &&
                                SDL_GetRenderTarget(renderer_) != nullptr;
        if (const Cached* variant =
                faded_once ? nullptr : variant_of(*picture.frame, cached, wanted, patience)) {
            shown = variant;
            baked = bake_alpha;
            stretched = false;
        } else if (veiling_ != 0) {
            Variant veiled_alone = wanted;
            veiled_alone.alpha = SDL_ALPHA_OPAQUE;
            if (const Cached* variant = variant_of(*picture.frame, cached, veiled_alone, 0)) shown = variant;
        }
    }

    // What is shown as it is needs its pixels, or a texture.
    if (shown == &cached && cached.held && !held) make_texture(*picture.frame, cached);
    Prepared ready{.texture = shown->texture.get(),
                   .target = target,
                   .box = target,
                   .mode = plain_copy ? SDL_BLENDMODE_NONE : blend_mode(look.blend),
                   .colour = look.colour,
                   .alpha = baked ? 1 : look.alpha,
                   .stretched = stretched,
                   .patch = patch,
                   .spans = shown == &cached ? cached.spans.get() : nullptr,
                   .held = held};
    const int turn = shown == &cached ? flip : 0;
    if (turn != 0 || (look.angle != 0 && shown == &cached)) {
        ready.angle = -look.angle;
        ready.flip = turn;
        ready.by_sdl = true;
        ready.box = turned_bounds(target, look.angle);
    }
    ready.box = {ready.box.x - 1, ready.box.y - 1, ready.box.w + 2, ready.box.h + 2};
    return ready;
}

void Painter::draw(const Prepared& ready) {
    if (ready.held) {
        if (!ready.stretched || !stretch_on_screen(ready)) {
            if (ready.mode == SDL_BLENDMODE_NONE) {
                copy_on_screen(ready);
            } else {
                blend_on_screen(ready);
            }
        }
        if (ready.patch) patch_on_screen(ready);
        return;
    }
    if (!ready.texture) {
        if (ready.alpha < 1) return veil(ready.target, ready.colour, ready.alpha);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ready.colour.red, ready.colour.green, ready.colour.blue,
                               SDL_ALPHA_OPAQUE);
        SDL_RenderFillRect(renderer_, &ready.target);
        return;
    }
    if (ready.stretched && stretch_on_screen(ready)) return;
    if (blend_on_screen(ready)) return;
    SDL_SetTextureBlendMode(ready.texture, ready.mode);
    modulate(ready.texture, ready.colour, ready.alpha);
    if (!ready.by_sdl) {
        SDL_RenderCopy(renderer_, ready.texture, nullptr, &ready.target);
    } else {
        SDL_RenderCopyEx(renderer_, ready.texture, nullptr, &ready.target, ready.angle, nullptr,
                         static_cast<SDL_RendererFlip>(ready.flip));
    }
    if (ready.patch) patch_on_screen(ready);
}

// Copies the runs of a patch onto the screen's pixels, over its first frame, where they show.
void Painter::patch_on_screen(const Prepared& ready) {
    SDL_Surface* const pixels = screen_pixels();
    SDL_Rect area{};
    if (!pixels || !on_screen(*pixels, ready.target, area)) return;
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    const int left = ready.target.x + view.x;
    const int top = ready.target.y + view.y;
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return;
    const Patch& patch = *ready.patch;
    for (const Patch::Run& run : patch.runs) {
        const int y = top + run.row;
        if (y < area.y || y >= area.y + area.h) continue;
        const int from = std::max(left + run.column, area.x);
        const int to = std::min(left + run.column + run.length, area.x + area.w);
        if (from >= to) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * pixels->pitch);
        std::copy_n(patch.pixels.begin() + static_cast<std::ptrdiff_t>(run.from + (from - left - run.column)),
                    to - from, row + from);
    }
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
}

// Where `target`, in the renderer's viewport, lands on the screen's pixels, within the clip. False where none
// of it does.
bool Painter::on_screen(const SDL_Surface& pixels, SDL_Rect target, SDL_Rect& area) const {
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&target, &clip, &target)) return false;
    }
    const SDL_Rect inside{0, 0, view.w, view.h};
    if (!SDL_IntersectRect(&target, &inside, &target)) return false;
    target.x += view.x;
    target.y += view.y;
    const SDL_Rect whole{0, 0, pixels.w, pixels.h};
    return SDL_IntersectRect(&target, &whole, &area) == SDL_TRUE;
}

// Lays a picture on the screen's pixels by `lay`, if `takes` accepts its texture and the screen's pixels are
// in a form the painter knows: with both locked, it is given the screen, what of it the picture covers there,
// where the whole picture lands, and the picture's pixels. Says whether it was laid, or needed not be, since
// none of it shows; where not, SDL draws it.
template <typename Takes, typename Lays>
bool Painter::lay_on_screen(const Prepared& ready, Takes takes, Lays lay) {
    TextureShape shape{};
    if (ready.held) {
        shape = {ready.held->format->format, SDL_TEXTUREACCESS_STREAMING, ready.held->w, ready.held->h};
    } else if (SDL_QueryTexture(ready.texture, &shape.format, &shape.access, &shape.width, &shape.height) !=
               0) {
        return false;
    }
    if (!takes(shape)) return false;
    SDL_Surface* const pixels = screen_pixels();
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGB888) return false;

    SDL_Rect area{};
    if (!on_screen(*pixels, ready.target, area)) return true;
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    const SDL_Rect target{ready.target.x + view.x, ready.target.y + view.y, ready.target.w, ready.target.h};

    void* picture = ready.held ? ready.held->pixels : nullptr;
    int pitch = ready.held ? ready.held->pitch : 0;
    SDL_RenderFlush(renderer_);
    if (!ready.held && SDL_LockTexture(ready.texture, nullptr, &picture, &pitch) != 0) return false;
    const auto unlock = [&] {
        if (!ready.held) SDL_UnlockTexture(ready.texture);
    };
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) {
        unlock();
        return false;
    }
    lay(*pixels, area, target, static_cast<const Uint32*>(picture), pitch / 4, shape);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
    unlock();
    return true;
}

// A picture with alpha in its pixels is laid on the screen's pixels here, as SDL would lay it: drawn below
// alpha 1 as it is (a fade, which changes in every frame and so is never made faded), SDL would take its
// generic blitter, the slowest it has; at alpha 1, what is clear or solid four pixels together costs a
// comparison, where SDL weighs every pixel (a film's strips, a figure's cut-out). So is an opaque picture
// below alpha 1, faded or fading. Says whether it did.
bool Painter::blend_on_screen(const Prepared& ready) {
    if (ready.mode != SDL_BLENDMODE_BLEND || !(ready.colour == white) || ready.angle != 0) return false;
    const auto takes = [&ready](const TextureShape& shape) {
        const bool opaque = shape.format == SDL_PIXELFORMAT_RGB888 && ready.alpha < 1;
        return (shape.format == SDL_PIXELFORMAT_ARGB8888 || opaque) &&
               shape.access == SDL_TEXTUREACCESS_STREAMING && shape.width == ready.target.w &&
               shape.height == ready.target.h;
    };
    return lay_on_screen(ready, takes,
                         [&ready](SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target,
                                  const Uint32* picture, int row, const TextureShape& shape) {
                             if (ready.spans) {
                                 lay_spans(pixels, area, target, picture, row, alpha_byte(ready.alpha),
                                           ready.flip, *ready.spans);
                             } else {
                                 blend_over(pixels, area, target, picture, row, alpha_byte(ready.alpha),
                                            ready.flip, shape.format == SDL_PIXELFORMAT_RGB888);
                             }
                         });
}

// An opaque picture kept as it was decoded, drawn plainly, is copied onto the screen's pixels here, as SDL
// would copy its texture.
void Painter::copy_on_screen(const Prepared& ready) {
    const auto takes = [&ready](const TextureShape& shape) {
        return shape.format == SDL_PIXELFORMAT_RGB888 && shape.width == ready.target.w &&
               shape.height == ready.target.h;
    };
    lay_on_screen(ready, takes,
                  [](SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target, const Uint32* picture,
                     int row, const TextureShape& /*shape*/) {
                      for (int y = area.y; y < area.y + area.h; ++y) {
                          std::copy_n(
                              picture + static_cast<std::ptrdiff_t>(y - target.y) * row + (area.x - target.x),
                              area.w,
                              reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels.pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * pixels.pitch) +
                                  area.x);
                      }
                  });
}

// A picture drawn at another size than its own, as a zoom draws it, is brought to that size here as it is
// laid on the screen's pixels, and only where it shows. Says whether it was.
bool Painter::stretch_on_screen(const Prepared& ready) {
    if (ready.angle != 0 || !(ready.colour == white)) return false;
    const auto takes = [](const TextureShape& shape) {
        return (shape.format == SDL_PIXELFORMAT_ARGB8888 || shape.format == SDL_PIXELFORMAT_RGB888) &&
               shape.access == SDL_TEXTUREACCESS_STREAMING && shape.width >= 2 && shape.height >= 2;
    };
    return lay_on_screen(ready, takes,
                         [this, &ready](SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target,
                                        const Uint32* picture, int row, const TextureShape& shape) {
                             find_skips(ready, area, {target.x - ready.target.x, target.y - ready.target.y},
                                        shape.width, shape.height);
                             stretch_over(pixels, area, target, picture, row, shape.width, shape.height,
                                          alpha_byte(ready.alpha), ready.flip,
                                          shape.format == SDL_PIXELFORMAT_RGB888, sampling_);
                             sampling_.skipping = false;
                         });
}

namespace {

// a / b rounded up, for b above 0.
long long rounded_up(long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// The columns of a picture of `length` drawn `shown` wide from `left`, where both pixels sampled lie among
// its columns from `first` to before `end`, a pixel in from either side.
std::pair<int, int> sampled_within(int first, int end, int left, int shown, int length) {
    const long long twice = 2LL * length;
    const long long from = rounded_up((2LL * first + 1) * shown - length, twice) + 1;
    const long long to = rounded_up((2LL * end - 1) * shown - length, twice) - 1;
    return {static_cast<int>(left + from), static_cast<int>(left + to)};
}

// What two sorted lists of pieces have in common.
void common_to(const std::vector<std::pair<int, int>>& first, const std::vector<std::pair<int, int>>& second,
               std::vector<std::pair<int, int>>& both) {
    both.clear();
    std::size_t one = 0;
    std::size_t other = 0;
    while (one < first.size() && other < second.size()) {
        const int from = std::max(first[one].first, second[other].first);
        const int to = std::min(first[one].second, second[other].second);
        if (from < to) both.emplace_back(from, to);
        (first[one].second < second[other].second ? one : other) += 1;
    }
}

// The runs of a row of a picture that are solid, or with `clear`, what lies between all its runs.
void runs_of(const Spans& spans, int row, int width, bool clear, std::vector<std::pair<int, int>>& found) {
    found.clear();
    int next = 0;
    for (std::size_t run = spans.rows[static_cast<std::size_t>(row)];
         run < spans.rows[static_cast<std::size_t>(row) + 1]; ++run) {
        const Spans::Run& it = spans.runs[run];
        if (clear) {
            if (it.column > next) found.emplace_back(next, it.column);
            next = std::max(next, it.column + it.length);
        } else if (it.solid) {
            if (!found.empty() && found.back().second == it.column) {
                found.back().second += it.length;
            } else {
                found.emplace_back(it.column, it.column + it.length);
            }
        }
    }
    if (clear && next < width) found.emplace_back(next, width);
}

}  // namespace

// What of `area`, on the screen's pixels (`shift` from the renderer's viewport), need not be laid by a
// picture that is zoomed: where a later picture laid plainly at alpha 1, or a fill, covers it solid, and
// where the picture itself is clear. The visitor at her window zooms a panel, the window over it and a figure
// in front, all over the whole screen, and most of each is hidden or clear.
void Painter::find_skips(const Prepared& ready, const SDL_Rect& area, SDL_Point shift, int width,
                         int height) {
    Sampling& sampling = sampling_;
    sampling.skipping = false;
    if (!painting_ || drawing_ >= painting_->size() || drawing_ >= covered_.size() || area.h <= 0) return;
    std::vector<std::array<int, 3>>& pieces = sampling.pieces;
    pieces.clear();
    const int first_row = area.y - shift.y;
    const int end_row = first_row + area.h;
    // Pieces of the rows of a picture, sampled or not, in the renderer's viewport.
    const auto add_rows = [&](const SDL_Rect& target, int picture_width, int picture_height,
                              const Spans& spans, bool clear) {
        const bool sized = target.w != picture_width || target.h != picture_height;
        const int from = std::max(target.y, first_row);
        const int to = std::min(target.y + target.h, end_row);
        int held_top = -2;
        for (int y = from; y < to; ++y) {
            if (!sized) {
                runs_of(spans, y - target.y, picture_width, clear, sampling.both);
                for (const auto& [left, right] : sampling.both)
                    pieces.push_back({y, target.x + left, target.x + right});
                continue;
            }
            // The rows of the screen between the same two of the picture have the same pieces, and the next
            // two share one with these.
            const int top = sampled(y - target.y, target.h, picture_height, false).first;
            if (top != held_top) {
                if (top == held_top + 1) {
                    std::swap(sampling.first_runs, sampling.second_runs);
                } else {
                    runs_of(spans, top, picture_width, clear, sampling.first_runs);
                }
                runs_of(spans, top + 1, picture_width, clear, sampling.second_runs);
                common_to(sampling.first_runs, sampling.second_runs, sampling.both);
                std::size_t kept = 0;
                for (const auto& [left, right] : sampling.both) {
                    const auto [begin, end] = sampled_within(left, right, target.x, target.w, picture_width);
                    if (begin < end) sampling.both[kept++] = {begin, end};
                }
                sampling.both.resize(kept);
                held_top = top;
            }
            for (const auto& [begin, end] : sampling.both) pieces.push_back({y, begin, end});
        }
    };
    const auto add_box = [&](const SDL_Rect& box) {
        for (int y = std::max(box.y + 1, first_row); y < std::min(box.y + box.h - 1, end_row); ++y)
            pieces.push_back({y, box.x + 1, box.x + box.w - 1});
    };
    if (ready.spans && ready.flip == 0) add_rows(ready.target, width, height, *ready.spans, true);
    for (std::size_t index = drawing_ + 1; index < painting_->size() && index < covered_.size(); ++index) {
        if (covered_[index] == grouped) continue;
        const drawn::Command& command = (*painting_)[index];
        if (const auto* fill = std::get_if<drawn::Fill>(&command)) {
            if (fill->alpha >= 1) add_box(in_pixels(fill->area));
            continue;
        }
        const auto* shown = std::get_if<drawn::Picture>(&command);
        if (!shown) continue;
        const Look& look = shown->look;
        if (look.angle != 0 || look.alpha < 1 || look.blend != Blend::normal || look.scale_x <= 0 ||
            look.scale_y <= 0 || !(look.colour == white))
            continue;
        const auto kept = pictures_.find(shown->frame->file);
        if (kept == pictures_.end() || kept->second.patch) continue;
        const Cached& cached = kept->second;
        SDL_Rect target = in_pixels(upright_area(*shown));
        if (look.scale_x == 1 && std::abs(target.w - cached.width) == 1) target.w = cached.width;
        if (look.scale_y == 1 && std::abs(target.h - cached.height) == 1) target.h = cached.height;
        if (target.y >= end_row || target.y + target.h <= first_row) continue;
        if (shown->frame->opaque) {
            add_box(target);
        } else if (cached.spans && cached.width >= 2 && cached.height >= 2) {
            add_rows(target, cached.width, cached.height, *cached.spans, false);
        }
    }
    if (pieces.empty()) return;
    // Each row's pieces together, in the order of their rows (every piece lies in one of the area's), and
    // then each row's in order across: a sort of them all took more than finding them.
    const auto rows = static_cast<std::size_t>(area.h);
    std::vector<std::size_t>& starts = sampling.piece_rows;
    starts.assign(rows + 1, 0);
    for (const auto& found : pieces) ++starts[static_cast<std::size_t>(found[0] - first_row) + 1];
    for (std::size_t row = 0; row < rows; ++row) starts[row + 1] += starts[row];
    std::vector<std::pair<int, int>>& in_rows = sampling.in_rows;
    in_rows.resize(pieces.size());
    for (const auto& found : pieces)
        in_rows[starts[static_cast<std::size_t>(found[0] - first_row)]++] = {found[1], found[2]};
    // Each row's start has moved on to the next's: the row before it begins where it began.
    for (std::size_t row = rows; row > 0; --row) starts[row] = starts[row - 1];
    starts[0] = 0;
    sampling.skips.clear();
    sampling.skip_rows.assign(rows + 1, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        sampling.skip_rows[row] = sampling.skips.size();
        const auto first = in_rows.begin() + static_cast<std::ptrdiff_t>(starts[row]);
        const auto last = in_rows.begin() + static_cast<std::ptrdiff_t>(starts[row + 1]);
        std::sort(first, last);
        const std::size_t begins = sampling.skips.size();
        for (auto piece = first; piece != last; ++piece) {
            const int from = piece->first + shift.x;
            const int to = piece->second + shift.x;
            if (from >= to) continue;
            if (sampling.skips.size() > begins && from <= sampling.skips.back().second) {
                sampling.skips.back().second = std::max(sampling.skips.back().second, to);
            } else {
                sampling.skips.emplace_back(from, to);
            }
        }
    }
    sampling.skip_rows.back() = sampling.skips.size();
    sampling.skipping = !sampling.skips.empty();
}

// Made once it has been wanted in `patience` paintings running, or at once for none.
const Painter::Cached* Painter::variant_of(const SpriteFrame& frame, const Cached& plain,
                                           const Variant& wanted, int patience) {
    if (const auto made = variants_.find(wanted); made != variants_.end()) {
        made->second.last_used = paintings_;
        return &made->second;
    }
    if (patience > 0) {
        auto& [since, until] = asked_.try_emplace(wanted, paintings_, paintings_).first->second;
        if (until < paintings_ - 1) since = paintings_;
        until = paintings_;
        if (paintings_ - since + 1 < patience) return nullptr;
        asked_.erase(wanted);
    }
    const Timed timed{"variant", frame.file};
    made_ += 1.0 * wanted.width * wanted.height;

    // A picture kept as it was decoded has its pixels at hand.
    void* pixels = plain.held ? plain.held->pixels : nullptr;
    int pitch = plain.held ? plain.held->pitch : 0;
    if (!plain.held && SDL_LockTexture(plain.texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    const Uint32 format = frame.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    const bool baked = wanted.alpha != SDL_ALPHA_OPAQUE;
    // A large picture is held no more than twice while its copy is made, and three times if it is scaled: the
    // copy is written straight into its texture where the renderer lets it be, the software renderer's.
    sdl::Owned<SDL_Surface> sized;
    const Uint32* from = static_cast<const Uint32*>(pixels);
    int from_row = pitch / 4;
    if (wanted.width != plain.width || wanted.height != plain.height) {
        const sdl::Owned<SDL_Surface> source{
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, plain.width, plain.height, 32, pitch, format)};
        sized = sdl::own(SDL_CreateRGBSurfaceWithFormat(0, wanted.width, wanted.height, 32, format),
                         "make a picture");
        SDL_SoftStretchLinear(source.get(), nullptr, sized.get(), nullptr);
        from = static_cast<const Uint32*>(sized->pixels);
        from_row = sized->pitch / 4;
    }
    const Uint32 made_format = baked ? Uint32{SDL_PIXELFORMAT_ARGB8888} : format;
    // With the software renderer, so that one drawn at an alpha of its own can be laid by the painter.
    const int access = retains_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    auto texture = sdl::own(SDL_CreateTexture(renderer_, made_format, access, wanted.width, wanted.height),
                            "make a texture");
    sdl::Owned<SDL_Surface> result;
    void* made_pixels = nullptr;
    int made_pitch = 0;
    if (access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_LockTexture(texture.get(), nullptr, &made_pixels, &made_pitch) != 0) {
        result = sdl::own(SDL_CreateRGBSurfaceWithFormat(0, wanted.width, wanted.height, 32, made_format),
                          "make a picture");
        made_pixels = result->pixels;
        made_pitch = result->pitch;
    }
    auto* to = static_cast<Uint32*>(made_pixels);
    const int to_row = made_pitch / 4;
    for (int y = 0; y < wanted.height; ++y) {
        const int source_y = (wanted.flip & SDL_FLIP_VERTICAL) != 0 ? wanted.height - 1 - y : y;
        if (!baked) {
            // Mirrored, scaled or veiled: a row at a time, and the veil laid over them after.
            const Uint32* row = from + static_cast<std::ptrdiff_t>(source_y) * from_row;
            Uint32* into = to + static_cast<std::ptrdiff_t>(y) * to_row;
            if ((wanted.flip & SDL_FLIP_HORIZONTAL) != 0) {
                std::reverse_copy(row, row + wanted.width, into);
            } else {
                std::copy_n(row, wanted.width, into);
            }
            continue;
        }
        for (int x = 0; x < wanted.width; ++x) {
            const int source_x = (wanted.flip & SDL_FLIP_HORIZONTAL) != 0 ? wanted.width - 1 - x : x;
            Uint32 pixel = from[source_y * from_row + source_x];
            if (baked) {
                // As SDL modulates a picture's alpha when it draws one.
                const Uint32 alpha = frame.opaque ? SDL_ALPHA_OPAQUE : pixel >> 24;
                pixel = (pixel & 0xffffffU) | (alpha * wanted.alpha / SDL_ALPHA_OPAQUE) << 24;
            }
            if (wanted.veil != 0) pixel = veiled(pixel, wanted.veil);
            to[y * to_row + x] = pixel;
        }
    }
    if (!baked && wanted.veil != 0) {
        const sdl::Owned<SDL_Surface> made{SDL_CreateRGBSurfaceWithFormatFrom(
            made_pixels, wanted.width, wanted.height, 32, made_pitch, made_format)};
        if (made) {
            const auto veil = [&](int shift) { return static_cast<Uint8>(wanted.veil >> shift); };
            veil_over(*made, {0, 0, wanted.width, wanted.height}, {veil(16), veil(8), veil(0)}, veil(24));
        }
    }
    if (!plain.held) SDL_UnlockTexture(plain.texture.get());
    if (result) {
        SDL_UpdateTexture(texture.get(), nullptr, result->pixels, result->pitch);
    } else {
        SDL_UnlockTexture(texture.get());
    }
    if (SDL_ISPIXELFORMAT_ALPHA(made_format)) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Cached& made = variants_[wanted] = {std::move(texture), wanted.width, wanted.height};
    made.last_used = paintings_;
    return &made;
}

// Turned as SDL turns a picture, with each pixel sampled between its four nearest, and made at once: a turned
// picture is seldom still for long. The edges fade into the transparent corners.
const Painter::Cached& Painter::turned(const SpriteFrame& frame, const Cached& plain, const Variant& wanted) {
    if (const auto made = variants_.find(wanted); made != variants_.end()) {
        made->second.last_used = paintings_;
        return made->second;
    }
    const Timed timed{"turned", frame.file};
    const SDL_Rect target{0, 0, wanted.width, wanted.height};
    const SDL_Rect bounds = turned_bounds(target, wanted.angle);
    auto result =
        sdl::own(SDL_CreateRGBSurfaceWithFormat(0, bounds.w, bounds.h, 32, SDL_PIXELFORMAT_ARGB8888),
                 "make a picture");
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(plain.texture.get(), nullptr, &pixels, &pitch) == 0) {
        const auto* from = static_cast<const Uint32*>(pixels);
        const int from_row = pitch / 4;
        const int width = plain.width;
        const int height = plain.height;
        const auto sample = [&](int x, int y) -> Uint32 {
            if (x < 0 || y < 0 || x >= width || y >= height) return 0;
            const Uint32 pixel = from[y * from_row + x];
            return frame.opaque ? pixel | 0xff000000U : pixel;
        };
        const double radians = wanted.angle * std::numbers::pi / 180;
        const double cosine = std::cos(radians);
        const double sine = std::sin(radians);
        // From a pixel of the result back to the picture: turned back, mirrored, then brought to its size.
        const double across =
            1.0 * width / wanted.width * ((wanted.flip & SDL_FLIP_HORIZONTAL) != 0 ? -1 : 1);
        const double down = 1.0 * height / wanted.height * ((wanted.flip & SDL_FLIP_VERTICAL) != 0 ? -1 : 1);
        const double middle_x = wanted.width / 2.0 - bounds.x;
        const double middle_y = wanted.height / 2.0 - bounds.y;
        // In 256ths of a pixel, whose middles are whole numbers.
        constexpr double unit = 256;
        const auto fixed = [](double value) { return static_cast<long>(std::floor(value * unit + 0.5)); };
        const long step_x = fixed(cosine * across);
        const long step_y = fixed(-sine * down);
        auto* to = static_cast<Uint32*>(result->pixels);
        const int to_row = result->pitch / 4;
        for (int y = 0; y < bounds.h; ++y) {
            const double dy = y + 0.5 - middle_y;
            const double dx = 0.5 - middle_x;
            long source_x = fixed((cosine * dx + sine * dy) * across + width / 2.0 - 0.5);
            long source_y = fixed((cosine * dy - sine * dx) * down + height / 2.0 - 0.5);
            Uint32* row = to + static_cast<std::ptrdiff_t>(y) * to_row;
            for (int x = 0; x < bounds.w; ++x, source_x += step_x, source_y += step_y) {
                const long left = source_x >> 8;
                const long top = source_y >> 8;
                if (left < -1 || top < -1 || left >= width || top >= height) continue;
                const auto right_share = static_cast<Uint32>(source_x & 0xff) >> 1;
                const auto lower_share = static_cast<Uint32>(source_y & 0xff) >> 1;
                const std::array<Uint32, 4> four{
                    sample(static_cast<int>(left), static_cast<int>(top)),
                    sample(static_cast<int>(left) + 1, static_cast<int>(top)),
                    sample(static_cast<int>(left), static_cast<int>(top) + 1),
                    sample(static_cast<int>(left) + 1, static_cast<int>(top) + 1)};
                if ((four[0] | four[1] | four[2] | four[3]) >> 24 == 0) continue;
                const std::array<Uint32, 4> shares{
                    (128 - right_share) * (128 - lower_share), right_share * (128 - lower_share),
                    (128 - right_share) * lower_share, right_share * lower_share};
                // Colours are weighed by their alpha, so that the transparent corners do not darken the edge.
                Uint32 alpha = 0;
                std::array<Uint32, 3> channels{};
                for (std::size_t corner = 0; corner < 4; ++corner) {
                    const Uint32 weight = shares[corner] * (four[corner] >> 24);
                    alpha += weight;
                    for (std::size_t channel = 0; channel < 3; ++channel)
                        channels[channel] += weight * (four[corner] >> (16 - 8 * channel) & 0xff);
                }
                // 16384 is the whole of the four shares.
                const Uint32 shown = (alpha * wanted.alpha / SDL_ALPHA_OPAQUE + 8192) >> 14;
                if (shown == 0) continue;
                Uint32 pixel = shown << 24;
                for (std::size_t channel = 0; channel < 3; ++channel)
                    pixel |= std::min(255U, (channels[channel] + alpha / 2) / alpha) << (16 - 8 * channel);
                row[x] = pixel;
            }
        }
        SDL_UnlockTexture(plain.texture.get());
    }
    Cached& made = variants_[wanted] = cache(*result);
    made.last_used = paintings_;
    return made;
}

void Painter::paint(const drawn::Text& text) {
    if (const auto ready = prepare(text)) draw(*ready);
}

std::optional<Painter::Prepared> Painter::prepare(const drawn::Text& text) {
    const Cached& cached = texture_of(text.text);
    if (!cached.texture) return std::nullopt;

    SDL_Rect target = in_pixels({text.at.x, text.at.y});
    target.w = rounded(cached.width * text.style.scale);
    target.h = rounded(cached.height * text.style.scale);
    if (text.style.align == Align::centre) target.x -= target.w / 2;
    if (text.style.align == Align::right) target.x -= target.w;
    // Its letters are white, and take their colour as they are drawn.
    return Prepared{.texture = cached.texture.get(),
                    .target = target,
                    .box = target,
                    .colour = veiling_ != 0 ? veiled(text.style.colour, veiling_) : text.style.colour,
                    .alpha = text.style.alpha};
}

void Painter::paint(const drawn::Fill& fill) { draw(prepare(fill)); }

Painter::Prepared Painter::prepare(const drawn::Fill& fill) {
    const SDL_Rect target = in_pixels(fill.area);
    return {.target = target,
            .box = target,
            .colour = veiling_ != 0 ? veiled(fill.colour, veiling_) : fill.colour,
            .alpha = fill.alpha};
}

void Painter::paint(const drawn::Tint& tint) {
    // On the screen's own pixels it is stained here, as SDL would but faster.
    if (SDL_Surface* pixels = screen_pixels()) {
        SDL_RenderFlush(renderer_);
        SDL_Rect area = letterbox_.area;
        if (clip_) {
            const SDL_Rect clip{clip_->x + area.x, clip_->y + area.y, clip_->w, clip_->h};
            SDL_IntersectRect(&area, &clip, &area);
        }
        const SDL_Rect whole{0, 0, pixels->w, pixels->h};
        if (!SDL_IntersectRect(&area, &whole, &area)) return;
        if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return;
        stain(*pixels, area, tint.factor);
        if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer_, tint.factor.red, tint.factor.green, tint.factor.blue, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(renderer_, nullptr);
}

// The software renderer blends a texture several times faster than a plain rectangle, so this lays tiles.
// They are opaque and carry the alpha as a whole, which it blends twice as fast as a picture with alpha in
// each pixel. (Streaming, since SDL would pack a still opaque texture and take its black for holes.)
void Painter::veil(const SDL_Rect& area, Colour colour, double alpha) {
    constexpr int side = 128;
    if (!tile_) {
        tile_ = sdl::own(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, side, side),
            "make a texture");
        SDL_SetTextureBlendMode(tile_.get(), SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect whole = in_pixels(canvas_);
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&area, &whole, &visible)) return;
    // On the screen's own pixels it is laid here, as SDL lays the tiles in less than half the time.
    if (SDL_Surface* const pixels = screen_pixels();
        pixels && pixels->format->format == SDL_PIXELFORMAT_RGB888) {
        SDL_Rect laid{};
        if (!on_screen(*pixels, visible, laid)) return;
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return;
        veil_over(*pixels, laid, colour, alpha_byte(alpha));
        if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
        return;
    }

    // The whole tile is of one colour, so a veil like the last needs nothing new.
    const Uint32 pixel = Uint32{SDL_ALPHA_OPAQUE} << 24 | colour.red << 16 | colour.green << 8 | colour.blue;
    SDL_SetTextureAlphaMod(tile_.get(), alpha_byte(alpha));
    if (pixel != tile_pixel_ || tile_pixels_.empty()) {
        tile_pixel_ = pixel;
        tile_pixels_.assign(static_cast<std::size_t>(side) * side, pixel);
        SDL_UpdateTexture(tile_.get(), nullptr, tile_pixels_.data(), side * static_cast<int>(sizeof pixel));
    }
    for (int y = 0; y < visible.h; y += side) {
        for (int x = 0; x < visible.w; x += side) {
            const SDL_Rect part{0, 0, std::min(side, visible.w - x), std::min(side, visible.h - y)};
            const SDL_Rect target{visible.x + x, visible.y + y, part.w, part.h};
            SDL_RenderCopy(renderer_, tile_.get(), &part, &target);
        }
    }
}

// Finds the bake that holds the same, or paints it, and lays it down. Says where the bake's commands end.
std::size_t Painter::paint_bake(const DrawList& picture, std::size_t begin) {
    const std::size_t end = bake_end(picture, begin);
    const auto& opening = std::get<drawn::BeginBake>(picture[begin]);
    if (!opening.area.overlaps(canvas_)) {
        // Not in view yet: it may be painted ahead.
        if (Bake* held = held_bake(picture, begin, end)) {
            held->last_used = paintings_;
        } else {
            unbaked_.emplace_back(gap(opening.area, canvas_), begin);
        }
        return end;
    }
    Bake& found = bake_of(picture, begin, end);
    found.last_used = paintings_;
    const SDL_Rect corner = in_pixels({opening.area.left, opening.area.top});
    const SDL_Rect target{corner.x, corner.y, found.width, found.height};
    copy_painted(found.texture.get(), target);
    return end;
}

std::size_t Painter::bake_end(const DrawList& picture, std::size_t begin) {
    std::size_t end = begin + 1;
    while (end < picture.size() && !std::holds_alternative<drawn::EndBake>(picture[end])) ++end;
    return end;
}

// The bake that holds what the picture draws between `begin` and `end`, if there is one.
Painter::Bake* Painter::held_bake(const DrawList& picture, std::size_t begin, std::size_t end) {
    const auto& opening = std::get<drawn::BeginBake>(picture[begin]);
    const Rect in_room = opening.area.moved(opening.shift);
    const auto holds_these = [&](const Bake& bake) {
        if (bake.area != in_room || bake.commands.size() != end - begin - 1) return false;
        for (std::size_t index = begin + 1; index < end; ++index) {
            if (!alike(picture[index], bake.commands[index - begin - 1])) return false;
        }
        return true;
    };
    const auto found = std::ranges::find_if(bakes_, holds_these);
    return found == bakes_.end() ? nullptr : &*found;
}

// A piece whose size is no whole number of pixels is made a pixel larger, so that pieces side by side leave
// no gap between them wherever their edges round to.
int Painter::piece_pixels(double length) const {
    const double exact = length * letterbox_.scale;
    return Real{exact}.ceil() + (Real{exact} == std::round(exact) ? 0 : 1);
}

// Whether the pieces of the room that lie outside any clip or surface cover the whole screen between them, so
// that nothing of the last painting can show through: the maze's do, and clearing the screen under them first
// wrote a screen of pixels in every painting, a fifteenth of its painting.
bool Painter::pieces_cover_screen(const DrawList& picture) {
    covering_.clear();
    int depth = 0;
    for (const drawn::Command& command : picture) {
        if (const auto* opening = std::get_if<drawn::BeginBake>(&command); opening && depth == 0) {
            const SDL_Rect corner = in_pixels({opening->area.left, opening->area.top});
            covering_.push_back(
                {corner.x, corner.y, piece_pixels(opening->area.width), piece_pixels(opening->area.height)});
        }
        if (begins_group(command)) ++depth;
        if (ends_group(command)) depth = std::max(0, depth - 1);
    }
    if (covering_.empty()) return false;
    const int width = letterbox_.area.w;
    const int height = letterbox_.area.h;
    // What is covered changes only where a piece begins or ends: a gap would begin at the top of the screen
    // or where a piece ends, and run across some row there.
    const auto row_covered = [&](int row) {
        spanning_.clear();
        for (const SDL_Rect& piece : covering_) {
            if (piece.y <= row && row < piece.y + piece.h) spanning_.emplace_back(piece.x, piece.x + piece.w);
        }
        std::ranges::sort(spanning_);
        int reached = 0;
        for (const auto& [left, right] : spanning_) {
            if (left > reached) return false;
            reached = std::max(reached, right);
        }
        return reached >= width;
    };
    if (!row_covered(0)) return false;
    for (const SDL_Rect& piece : covering_) {
        const int below = piece.y + piece.h;
        if (below >= 0 && below < height && !row_covered(below)) return false;
    }
    return true;
}

// The bake that holds what the picture draws between `begin` and `end`, painted now if there is none.
Painter::Bake& Painter::bake_of(const DrawList& picture, std::size_t begin, std::size_t end,
                                const char* what) {
    if (Bake* held = held_bake(picture, begin, end)) return *held;
    const auto& opening = std::get<drawn::BeginBake>(picture[begin]);
    const Timed timed{what};
    made_ += baking_cost * pixels_of(opening.area);
    const Rect in_room = opening.area.moved(opening.shift);
    Bake fresh;
    fresh.area = in_room;
    fresh.width = piece_pixels(in_room.width);
    fresh.height = piece_pixels(in_room.height);
    fresh.texture = sdl::own(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                               fresh.width, fresh.height),
                             "make a piece of the room");
    SDL_SetTextureBlendMode(fresh.texture.get(), SDL_BLENDMODE_NONE);
    for (std::size_t index = begin + 1; index < end; ++index)
        fresh.commands.push_back(unshifted(picture[index]));

    SDL_Texture* const before = SDL_GetRenderTarget(renderer_);
    const Point offset = offset_;
    const Rect canvas = canvas_;
    const Uint32 veiling = veiling_;
    SDL_SetRenderTarget(renderer_, fresh.texture.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    offset_ = Point{} - opening.area.corner();
    canvas_ = opening.area;
    veiling_ = 0;
    for (std::size_t index = begin + 1; index < end; ++index) {
        if (!on_surface(picture[index]))
            std::visit([this](const auto& command) { paint(command); }, picture[index]);
    }
    SDL_SetRenderTarget(renderer_, before);
    if (!before) SDL_RenderSetViewport(renderer_, &letterbox_.area);
    if (clip_) SDL_RenderSetClipRect(renderer_, &*clip_);
    offset_ = offset;
    canvas_ = canvas;
    veiling_ = veiling;
    fresh.last_used = paintings_;
    return *bakes_.insert(bakes_.end(), std::move(fresh));
}

void Painter::paint(const drawn::BeginClip& clip) {
    if (clip_) paint(drawn::EndClip{});
    clip_ = in_pixels(clip.area);
    SDL_RenderSetClipRect(renderer_, &*clip_);
    unclipped_ = canvas_;
    const double left = std::max(canvas_.left, clip.area.left);
    const double top = std::max(canvas_.top, clip.area.top);
    canvas_ = {left, top, std::max(0.0, std::min(canvas_.right(), clip.area.right()) - left),
               std::max(0.0, std::min(canvas_.bottom(), clip.area.bottom()) - top)};
}

void Painter::paint(const drawn::EndClip& /*clip*/) {
    if (!clip_) return;
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    canvas_ = unclipped_;
}

void Painter::paint(const drawn::BeginSurface& surface) {
    if (!surface_) {
        const SDL_Rect size = in_pixels(screen);
        surface_ = sdl::own(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, size.w, size.h),
            "make a surface");
    }
    SDL_SetRenderTarget(renderer_, surface_.get());
    SDL_SetRenderDrawColor(renderer_, surface.ground.red, surface.ground.green, surface.ground.blue,
                           SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
}

void Painter::paint(const drawn::EndSurface& surface) {
    const SDL_Rect target = in_pixels(screen);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(surface_.get(), blend_mode(surface.blend));
    SDL_RenderCopy(renderer_, surface_.get(), nullptr, &target);
}

}  // namespace vael
