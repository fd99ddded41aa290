#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vael {

// The window that tells why the game has stopped draws its letters itself, for the font may be the very file
// that is damaged. It has the printable ASCII letters and the sign of times; any other shows as "?".

// The message in those letters, each line broken to fit within `columns`: after a space or a slash where
// there is one, for the message is mostly a file's path and a few words.
std::vector<std::string> stop_lines(std::string_view message, std::size_t columns);

inline constexpr int letter_width = 5;
inline constexpr int letter_height = 9;

// Whether the letter has ink in that pixel of its grid, counted from its top left.
bool inks(char letter, int x, int y);

}  // namespace vael
