#include "core/global.h"
#include "engine/text.h"

namespace vael {
namespace {

// The one font is a Chinese face, and sets the ellipsis at mid-height as Chinese writes it. German, Spanish
// and Russian write it on the line, as three full stops; the tables keep the one character in every language.
std::optional<std::string> set_for_the_language(std::string_view line) {
    constexpr std::string_view ellipsis = "…", on_the_line = "...";
    if (global.language == Language::eng || line.find(ellipsis) == std::string_view::npos)
        return std::nullopt;
    std::string set{line};
    for (std::size_t at = 0; (at = set.find(ellipsis, at)) != std::string::npos; at += on_the_line.size())
        set.replace(at, ellipsis.size(), on_the_line);
    return set;
}

const struct Typesetter {
    Typesetter() { set_typesetting(set_for_the_language); }
} typesetter;

}  // namespace
}  // namespace vael
