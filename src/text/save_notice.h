#pragma once

#include <optional>
#include <string>

namespace vael {

// Once the save file could not be read or written: what the player is to be told of it, in their language and
// with the file's name. Nothing otherwise, and nothing more for the same trouble.
std::optional<std::string> take_save_notice();

}  // namespace vael
