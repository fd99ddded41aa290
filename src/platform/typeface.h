#pragma once

#include <string>
#include <string_view>

#include "platform/sdl.h"

namespace vael {

// `font1` at one magnification.
class Typeface {
public:
    // It may be opened on a thread of its own while another is open: opening and closing take turns. Throws a
    // DataError, naming the file, for a font that cannot draw the letters of every language.
    explicit Typeface(double scale);
    Typeface(double scale, const std::string& file);
    Typeface(Typeface&&) noexcept = default;
    Typeface& operator=(Typeface&&) = delete;
    ~Typeface();

    int width(std::string_view text) const;
    int height() const { return TTF_FontHeight(font_.get()); }
    bool has_glyph(char32_t code_point) const { return TTF_GlyphIsProvided32(font_.get(), code_point) != 0; }
    // White on clear; null for a text with no extent.
    sdl::Owned<SDL_Surface> render(std::string_view text) const;

private:
    sdl::Owned<TTF_Font> font_;
};

}  // namespace vael
