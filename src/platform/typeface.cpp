#include "platform/typeface.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/catalogue.h"
#include "engine/text.h"
#include "platform/machine.h"

namespace vael {
namespace {

constexpr int font_pixels = 15;
constexpr double points_per_inch = 72;

bool draws_ink(SDL_Surface* drawn) {
    if (!drawn || SDL_LockSurface(drawn) != 0) return false;
    bool ink = false;
    for (int y = 0; y < drawn->h && !ink; ++y) {
        const auto* row =
            static_cast<const Uint8*>(drawn->pixels) + static_cast<std::ptrdiff_t>(y) * drawn->pitch;
        for (int x = 0; x < drawn->w && !ink; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * drawn->format->BytesPerPixel,
                        drawn->format->BytesPerPixel);
            Uint8 red = 0, green = 0, blue = 0, alpha = 0;
            SDL_GetRGBA(pixel, drawn->format, &red, &green, &blue, &alpha);
            ink = alpha != 0;
        }
    }
    SDL_UnlockSurface(drawn);
    return ink;
}

class MeasuredFont : public Font {
public:
    // A line is measured as the painter draws it, set for the language it is read in.
    double width(std::string_view text) override {
        const std::optional<std::string> set = typeset(text);
        const std::string_view line = set ? std::string_view{*set} : text;
        if (const auto known = widths_.find(line); known != widths_.end()) return known->second;
        if (widths_.size() >= most_remembered) widths_.clear();
        return widths_[std::string{line}] = face_.width(line);
    }

    double height() override { return face_.height(); }
    bool has_glyph(char32_t code_point) override { return face_.has_glyph(code_point); }

private:
    static constexpr std::size_t most_remembered = 256;

    Typeface face_{1};
    std::map<std::string, double, std::less<>> widths_;  // Bubbles measure the same line every frame.
};

// The fonts share one library, whose faces are opened and closed one at a time.
std::mutex& opening() {
    static std::mutex turn;
    return turn;
}

}  // namespace

Typeface::Typeface(double scale) : Typeface(scale, data_file("font1.ttf")) {}

Typeface::Typeface(double scale, const std::string& file) {
    const std::lock_guard turn{opening()};
    if (TTF_WasInit() == 0) TTF_Init();
    // A pipe or a device would stop the game, or be read without end.
    std::error_code error;
    if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error))
        throw DataError(file, "is not a regular file");
    const auto dpi = static_cast<unsigned>(std::max(1L, std::lround(points_per_inch * scale)));
    font_.reset(TTF_OpenFontDPI(file.c_str(), font_pixels, dpi, dpi));
    if (!font_) throw DataError(file, TTF_GetError());
    // Glyphs between pixels keep a line's length in proportion at every size of the window.
    TTF_SetFontHinting(font_.get(), TTF_HINTING_LIGHT_SUBPIXEL);
    // A font that is cut short still opens, and then draws every line blank; one that lacks a script draws
    // its letters as the empty box that stands in for any glyph it has not.
    const struct {
        char32_t code_point;
        const char* sample;
        const char* script;
    } samples[]{
        {U'的', "的", "Chinese"}, {U'ß', "ß", "German"}, {U'ñ', "ñ", "Spanish"}, {U'Ж', "Ж", "Russian"}};
    for (const auto& [code_point, sample, script] : samples) {
        if (!has_glyph(code_point) || !draws_ink(render(sample).get())) {
            throw DataError(file, std::string{"draws no "} + script + " letter (" + sample +
                                      "): it is damaged, cut short or lacks the script");
        }
    }
}

Typeface::~Typeface() {
    const std::lock_guard turn{opening()};
    font_.reset();
}

int Typeface::width(std::string_view text) const {
    int pixels = 0;
    TTF_SizeUTF8(font_.get(), std::string{text}.c_str(), &pixels, nullptr);
    return pixels;
}

sdl::Owned<SDL_Surface> Typeface::render(std::string_view text) const {
    return sdl::Owned<SDL_Surface>{
        TTF_RenderUTF8_Blended(font_.get(), std::string{text}.c_str(), {255, 255, 255, 255})};
}

std::unique_ptr<Font> open_font() { return std::make_unique<MeasuredFont>(); }

}  // namespace vael
