#include "platform/painter.h"

#include <SDL_image.h>

#include <array>
#include <fstream>

#include "engine/catalogue.h"
#include "platform/machine.h"

namespace vael {
namespace {

constexpr double hd_scale = 2.25;
// Pictures that are not on the screen are let go once all together would fill this many.
constexpr double screens_kept = 9;
constexpr long text_lifetime = 2;

int rounded(double value) { return static_cast<int>(std::floor(value + 0.5)); }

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

bool hides_everything(const drawn::Command& command) {
    const auto covers_screen = [](const Rect& area) {
        return area.left <= 0 && area.top <= 0 && area.right() >= screen.width &&
               area.bottom() >= screen.height;
    };
    if (const auto* fill = std::get_if<drawn::Fill>(&command))
        return fill->alpha >= 1 && covers_screen(fill->area);
    const auto* picture = std::get_if<drawn::Picture>(&command);
    return picture && picture->frame->opaque && picture->look.alpha >= 1 && picture->look.angle == 0 &&
           picture->look.blend == Blend::normal && covers_screen(upright_area(*picture));
}

// The last command that hides all before it, if there is one.
std::optional<std::size_t> backdrop_of(const DrawList& picture) {
    std::optional<std::size_t> backdrop;
    bool on_surface = false;
    for (std::size_t index = 0; index < picture.size(); ++index) {
        if (std::holds_alternative<drawn::BeginSurface>(picture[index])) on_surface = true;
        if (std::holds_alternative<drawn::EndSurface>(picture[index])) on_surface = false;
        if (!on_surface && hides_everything(picture[index])) backdrop = index;
    }
    return backdrop;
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
    Painter painter_{*renderer_};
};

}  // namespace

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

// The size that a PNG's header claims, or nothing for a file that is no PNG.
std::optional<std::pair<long, long>> claimed_size(const std::string& file) {
    using namespace std::string_view_literals;
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"sv;
    std::array<unsigned char, 24> header{};
    std::ifstream bytes{file, std::ios::binary};
    if (!bytes.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        !std::equal(signature.begin(), signature.end(), header.begin(), [](char wanted, unsigned char found) {
            return static_cast<unsigned char>(wanted) == found;
        })) {
        return std::nullopt;
    }
    const auto big_endian = [&header](std::size_t at) {
        return long{header[at]} << 24 | long{header[at + 1]} << 16 | long{header[at + 2]} << 8 |
               header[at + 3];
    };
    return std::pair{big_endian(16), big_endian(20)};
}

sdl::Owned<SDL_Surface> load_picture(const SpriteFrame& frame, bool high_definition) {
    const std::string file = data_file((high_definition ? "hd/" : "1x/") + frame.file);
    // The manifest knows every picture's size, so a damaged header costs no memory.
    if (const auto size = claimed_size(file)) {
        const double scale = high_definition ? hd_scale : 1;
        const auto near = [](long pixels, double wanted) { return std::abs(pixels - wanted) <= 2; };
        if (!near(size->first, frame.rect.width * scale) || !near(size->second, frame.rect.height * scale)) {
            throw DataError(file, "claims to be " + std::to_string(size->first) + " × " +
                                      std::to_string(size->second) + " pixels, where its manifest has " +
                                      std::to_string(rounded(frame.rect.width * scale)) + " × " +
                                      std::to_string(rounded(frame.rect.height * scale)));
        }
    }
    const sdl::Owned<SDL_Surface> loaded{IMG_Load(file.c_str())};
    if (!loaded) throw DataError(file, IMG_GetError());
    const Uint32 format = frame.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    return sdl::own(SDL_ConvertSurfaceFormat(loaded.get(), format, 0), "convert a picture");
}

void Painter::paint(const DrawList& picture, const Letterbox& letterbox) {
    if (letterbox.scale != letterbox_.scale || !typeface_) {
        release_pictures();
        typeface_.emplace(letterbox.scale);
    }
    letterbox_ = letterbox;

    const std::optional<std::size_t> backdrop = backdrop_of(picture);
    SDL_RenderSetViewport(renderer_, nullptr);
    if (!backdrop || letterbox.has_bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetViewport(renderer_, &letterbox.area);
    for (std::size_t index = backdrop.value_or(0); index < picture.size(); ++index) {
        std::visit([this](const auto& command) { paint(command); }, picture[index]);
    }
    forget_unused();
}

void Painter::release_pictures() {
    pictures_.clear();
    texts_.clear();
    surface_.reset();
    tile_.reset();
}

void Painter::forget_unused() {
    std::erase_if(texts_,
                  [this](const auto& entry) { return entry.second.last_used + text_lifetime < paintings_; });

    const double budget = screens_kept * letterbox_.area.w * letterbox_.area.h;
    double pixels = 0;
    for (const auto& [file, cached] : pictures_) pixels += cached.width * cached.height;
    while (pixels > budget) {
        const auto stalest =
            std::ranges::min_element(pictures_, {}, [](const auto& entry) { return entry.second.last_used; });
        if (stalest->second.last_used == paintings_) break;
        pixels -= stalest->second.width * stalest->second.height;
        pictures_.erase(stalest);
    }
    ++paintings_;
}

// Rounds the edges and not the size, so that pieces which touch leave no seam.
SDL_Rect Painter::in_pixels(const Rect& area) const {
    const double scale = letterbox_.scale;
    const int left = rounded(area.left * scale);
    const int top = rounded(area.top * scale);
    return {left, top, rounded(area.right() * scale) - left, rounded(area.bottom() * scale) - top};
}

Painter::Cached Painter::cache(SDL_Surface& surface) {
    auto texture = sdl::own(SDL_CreateTextureFromSurface(renderer_, &surface), "make a texture");
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return {std::move(texture), surface.w, surface.h};
}

// Pictures are brought to the window's scale once, so that drawing one is mostly a plain copy.
const Painter::Cached& Painter::texture_of(const SpriteFrame& frame) {
    Cached& cached = pictures_[frame.file];
    if (!cached.texture) {
        const double scale = letterbox_.scale;
        const auto pixels = [scale](double length) { return std::max(1, Real{length * scale}.ceil()); };
        auto picture = load_picture(frame, scale > 1);
        if (scale < hd_scale) {
            picture = resized(std::move(picture), pixels(frame.rect.width), pixels(frame.rect.height));
        }
        cached = cache(*picture);
    }
    cached.last_used = paintings_;
    return cached;
}

const Painter::Cached& Painter::texture_of(const std::string& text) {
    Cached& cached = texts_[text];
    if (!cached.texture) {
        if (const auto surface = typeface_->render(text)) cached = cache(*surface);
    }
    cached.last_used = paintings_;
    return cached;
}

void Painter::paint(const drawn::Picture& picture) {
    const Look& look = picture.look;
    const Rect area = upright_area(picture);
    if (look.angle == 0 && !area.overlaps(screen)) return;

    const Cached& cached = texture_of(*picture.frame);
    SDL_Rect target = in_pixels(area);
    if (std::abs(look.scale_x) == 1 && std::abs(target.w - cached.width) == 1) target.w = cached.width;
    if (std::abs(look.scale_y) == 1 && std::abs(target.h - cached.height) == 1) target.h = cached.height;
    if (SDL_RectEmpty(&target)) return;

    SDL_Texture* texture = cached.texture.get();
    const bool plain_copy =
        picture.frame->opaque && look.alpha >= 1 && look.angle == 0 && look.blend == Blend::normal;
    SDL_SetTextureBlendMode(texture, plain_copy ? SDL_BLENDMODE_NONE : blend_mode(look.blend));
    modulate(texture, look.colour, look.alpha);
    const int flip =
        (look.scale_x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (look.scale_y < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, texture, nullptr, &target, -look.angle, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
}

void Painter::paint(const drawn::Text& text) {
    const Cached& cached = texture_of(text.text);
    if (!cached.texture) return;

    SDL_Rect target = in_pixels({text.at.x, text.at.y});
    target.w = rounded(cached.width * text.style.scale);
    target.h = rounded(cached.height * text.style.scale);
    if (text.style.align == Align::centre) target.x -= target.w / 2;
    if (text.style.align == Align::right) target.x -= target.w;
    modulate(cached.texture.get(), text.style.colour, text.style.alpha);
    SDL_RenderCopy(renderer_, cached.texture.get(), nullptr, &target);
}

void Painter::paint(const drawn::Fill& fill) {
    const SDL_Rect target = in_pixels(fill.area);
    if (fill.alpha < 1) return veil(target, fill.colour, fill.alpha);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, fill.colour.red, fill.colour.green, fill.colour.blue, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(renderer_, &target);
}

void Painter::paint(const drawn::Tint& tint) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer_, tint.factor.red, tint.factor.green, tint.factor.blue, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(renderer_, nullptr);
}

// The software renderer blends a texture several times faster than a plain rectangle, so this lays tiles.
void Painter::veil(const SDL_Rect& area, Colour colour, double alpha) {
    constexpr int side = 128;
    if (!tile_) {
        tile_ = sdl::own(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side),
            "make a texture");
        SDL_SetTextureBlendMode(tile_.get(), SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect whole = in_pixels(screen);
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&area, &whole, &visible)) return;

    const SDL_Rect used{0, 0, std::min(side, visible.w), std::min(side, visible.h)};
    const Uint32 pixel = Uint32{alpha_byte(alpha)} << 24 | colour.red << 16 | colour.green << 8 | colour.blue;
    const std::vector<Uint32> pixels(static_cast<std::size_t>(used.w) * used.h, pixel);
    SDL_UpdateTexture(tile_.get(), &used, pixels.data(), used.w * static_cast<int>(sizeof pixel));
    for (int y = 0; y < visible.h; y += side) {
        for (int x = 0; x < visible.w; x += side) {
            const SDL_Rect part{0, 0, std::min(side, visible.w - x), std::min(side, visible.h - y)};
            const SDL_Rect target{visible.x + x, visible.y + y, part.w, part.h};
            SDL_RenderCopy(renderer_, tile_.get(), &part, &target);
        }
    }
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
