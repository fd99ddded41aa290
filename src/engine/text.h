#pragma once

#include <string_view>

// Text is UTF-8, and is counted and revealed by code point.

namespace vael {

int text_length(std::string_view text);
// The first `count` characters.
std::string_view text_prefix(std::string_view text, int count);
// In game pixels, on one line.
double text_width(std::string_view text);
double text_height();

}  // namespace vael
