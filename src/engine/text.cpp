/*
 * Counts and cuts UTF-8 by code point, and leaves measuring to the platform's font and typesetting
 * to a function that the game sets.
 */
#include "engine/text.h"

#include <utf8cpp/utf8.h>

#include "engine/platform.h"

namespace vael {

int text_length(std::string_view text) { return static_cast<int>(utf8::distance(text.begin(), text.end())); }

std::string_view text_prefix(std::string_view text, int count) {
    auto end = text.begin();
    // Steps over whole code points, so a cut never splits one. A count past the end gives the
    // whole text; malformed UTF-8 throws.
    for (; count > 0 && end != text.end(); --count) utf8::next(end, text.end());
    return {text.begin(), end};
}

namespace {

Typesetting typesetting = nullptr;

}  // namespace

void set_typesetting(Typesetting setting) { typesetting = setting; }

std::optional<std::string> typeset(std::string_view line) {
    return typesetting ? typesetting(line) : std::nullopt;
}

double text_width(std::string_view text) { return platform().font.width(text); }
double text_height() { return platform().font.height(); }

}  // namespace vael
