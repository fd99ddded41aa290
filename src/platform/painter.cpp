// Where the game's screen lies in a window, the pictures as they are read and decoded for the painter and
// where their alpha shows, the painting log, a camera that paints into memory, and the painter's making.

#include "platform/painter.h"

#include <SDL_image.h>
#include <malloc.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/catalogue.h"
#include "platform/machine.h"
#include "platform/painter_parts.h"
#include "platform/picture_file.h"

namespace vael {
using namespace painter_parts;

namespace {

sdl::Owned<SDL_Surface> resized(sdl::Owned<SDL_Surface> picture, int width, int height) {
    if (picture->w == width && picture->h == height) return picture;
    auto result = sdl::own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture->format->format),
                           "scale a picture");
    SDL_SoftStretchLinear(picture.get(), nullptr, result.get(), nullptr);
    return result;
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

}  // namespace vael
