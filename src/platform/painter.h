#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/draw.h"
#include "platform/sdl.h"
#include "platform/typeface.h"

namespace vael {

// Where the game's screen lies in a window: as large as fits, in the middle.
struct Letterbox {
    Letterbox() = default;
    Letterbox(int window_width, int window_height);

    Point to_screen(Point in_window) const {
        return (in_window - Point{1.0 * area.x, 1.0 * area.y}) * (1 / scale);
    }

    double scale = 1;
    SDL_Rect area{};
    bool has_bars = false;
};

// Throws a DataError for a file that is missing or damaged.
sdl::Owned<SDL_Surface> load_picture(const SpriteFrame& frame, bool high_definition);

// Turns draw lists into pixels, with nothing that SDL's software renderer cannot do.
class Painter {
public:
    explicit Painter(SDL_Renderer& renderer) : renderer_(&renderer) {}

    void paint(const DrawList& picture, const Letterbox& letterbox);
    void release_pictures();

private:
    struct Cached {
        sdl::Owned<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        long last_used = 0;
    };

    void paint(const drawn::Picture& picture);
    void paint(const drawn::Text& text);
    void paint(const drawn::Fill& fill);
    void paint(const drawn::Tint& tint);
    void paint(const drawn::BeginSurface& surface);
    void paint(const drawn::EndSurface& surface);

    void veil(const SDL_Rect& area, Colour colour, double alpha);
    SDL_Rect in_pixels(const Rect& area) const;
    Cached cache(SDL_Surface& surface);
    const Cached& texture_of(const SpriteFrame& frame);
    const Cached& texture_of(const std::string& text);
    void forget_unused();

    SDL_Renderer* renderer_;
    Letterbox letterbox_;
    std::optional<Typeface> typeface_;
    std::map<std::string, Cached> pictures_;
    std::map<std::string, Cached> texts_;
    sdl::Owned<SDL_Texture> surface_;
    sdl::Owned<SDL_Texture> tile_;
    long paintings_ = 0;
};

}  // namespace vael
