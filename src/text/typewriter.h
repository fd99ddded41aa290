#pragma once

#include <string_view>

namespace vael {

// Texts are counted and revealed by character, never by byte.
int character_count(std::string_view text);

// All of the text once `count` reaches its length, and none of it at 0 or below.
std::string_view first_characters(std::string_view text, double count);

}  // namespace vael
