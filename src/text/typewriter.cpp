/*
 * Counts and cuts UTF-8 text by code point.
 */
#include "text/typewriter.h"

#include <utf8.h>

namespace vael {

int character_count(std::string_view text) {
    return static_cast<int>(utf8::distance(text.begin(), text.end()));
}

std::string_view first_characters(std::string_view text, double count) {
    auto end = text.begin();
    // A fractional count rounds up: 2.5 shows three characters.
    for (int shown = 0; shown < count && end != text.end(); ++shown) utf8::next(end, text.end());
    return {text.begin(), end};
}

}  // namespace vael
