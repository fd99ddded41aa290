#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text is UTF-8, and is counted and revealed by code point.

namespace vael {

int text_length(std::string_view text);
// The first `count` characters.
std::string_view text_prefix(std::string_view text, int count);
// In game pixels, on one line.
double text_width(std::string_view text);
double text_height();

// A line as the font is to set it, for the language it is read in, or nothing where it is set as it is
// written (most lines: a painting that shows them again makes nothing new); the game says how, once, and
// until then every line is set as it is written. The font measures and draws every line so, so that what is
// measured is what is drawn.
using Typesetting = std::optional<std::string> (*)(std::string_view line);
void set_typesetting(Typesetting typesetting);
std::optional<std::string> typeset(std::string_view line);

}  // namespace vael
