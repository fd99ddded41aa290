#pragma once

#include <array>

#include "art/drawing.h"

namespace vael::bake {

// In the order of a lettered piece's frames.
constexpr std::array<const char*, 4> languages{"ENG", "GER", "RUS", "ESP"};

// Breaks at spaces, at line feeds and between Chinese characters. A word too wide gets a line to itself.
std::vector<std::string> wrap(const std::string& text, double width,
                              const std::function<double(const std::string&)>& measure);

bool has_words(const Excerpt& excerpt);

// The texts of a drawing, from the table beside it.
class Words {
public:
    explicit Words(const Drawing& drawing);

    // Fills, wraps and fits every <text data-text>.
    void letter(Excerpt& excerpt, const std::string& language) const;

private:
    void letter(Node text, const std::string& language) const;

    std::string css_;
    std::map<std::pair<std::string, std::string>, std::string> by_key_and_language_;
};

}  // namespace vael::bake
