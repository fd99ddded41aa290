// The kernels that lay pixels on pixels: blending, laying, staining and veiling, and the two passes of a
// zoom, each as SDL would do it, in scalar code, four pixels at a time and eight where the processor can.
// They know nothing of the painter; it hands them the pixels.

#include "platform/painter_pixels.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/painter.h"

namespace vael::painter_parts {

namespace {

#ifdef __SSE2__
// x / 255, rounded down, for every x below 65536: (x × 0x8081) / 2^23.
__m128i divided_by_255(__m128i product) {
    return _mm_srli_epi16(_mm_mulhi_epu16(product, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// For a share between 0 and 255, what a channel times it over 255, rounded down, is in 65536ths: the high
// half of the channel times this is that, exactly, for every channel.
__m128i share_of_255(int share) { return _mm_set1_epi16(static_cast<short>(share * 65536 / 255 + 1)); }

// Two pixels over two, in 16 bits a channel, as `blended` blends one at the picture's alpha: an opaque
// picture moves every channel by the same share, in one product each way.
class BlendPair {
public:
    BlendPair(Uint8 alpha, bool opaque)
        : opaque_{opaque},
          even_{opaque && alpha > 0 && alpha < SDL_ALPHA_OPAQUE},
          own_{_mm_set1_epi16(alpha)},
          over_share_{share_of_255(alpha)},
          under_share_{share_of_255(SDL_ALPHA_OPAQUE - alpha)} {}

    __m128i operator()(__m128i over, __m128i under) const {
        if (even_)
            return _mm_add_epi16(_mm_mulhi_epu16(over, over_share_), _mm_mulhi_epu16(under, under_share_));
        const __m128i each = opaque_ ? full_ : _mm_shufflehi_epi16(_mm_shufflelo_epi16(over, 0xff), 0xff);
        const __m128i shown = divided_by_255(_mm_mullo_epi16(each, own_));
        return _mm_add_epi16(divided_by_255(_mm_mullo_epi16(over, shown)),
                             divided_by_255(_mm_mullo_epi16(under, _mm_sub_epi16(full_, shown))));
    }

private:
    bool opaque_;
    bool even_;
    __m128i own_;
    __m128i full_ = _mm_set1_epi16(255);
    __m128i over_share_;
    __m128i under_share_;
};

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

}  // namespace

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

namespace {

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

}  // namespace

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
        const BlendPair two{alpha, opaque};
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

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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
        const auto between = [&](__m128i first, __m128i second) {
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(first, above), _mm_mullo_epi16(second, below)), 8);
        };
        const BlendPair two{alpha, opaque};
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

}  // namespace vael::painter_parts
