#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vael {

// The four language slots, in the order of the text tables and the language buttons.
// The slot called ENG holds the Chinese texts.
enum class Language { eng, ger, esp, rus };

inline constexpr std::array languages{Language::eng, Language::ger, Language::esp, Language::rus};

// The slot's name in the save file and the text tables.
constexpr std::string_view language_key(Language language) {
    constexpr std::array<std::string_view, languages.size()> keys{"ENG", "GER", "ESP", "RUS"};
    return keys[static_cast<std::size_t>(language)];
}

constexpr std::optional<Language> parse_language(std::string_view key) {
    for (const Language language : languages) {
        if (language_key(language) == key) return language;
    }
    return std::nullopt;
}

// Pictures with words in them have a frame for each language, with Russian before Spanish.
constexpr int language_frame(Language language) {
    constexpr std::array frames{0, 1, 3, 2};
    return frames[static_cast<std::size_t>(language)];
}

}  // namespace vael
