#pragma once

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

// A line as the font is to set it, for the language it is read in; the game says how, once, and until then a
// line is set as it is written. The font measures and draws every line so, so that what is measured is what
// is drawn.
using Typesetting = std::string (*)(std::string_view line);
void set_typesetting(Typesetting typesetting);
std::string typeset(std::string_view line);

}  // namespace vael
