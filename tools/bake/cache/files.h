#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vael::bake {

namespace fs = std::filesystem;

// Both throw, naming the file, when they fail.
std::string read_file(const fs::path& file);
void write_file(const fs::path& file, std::string_view bytes);  // makes the folders on the way

}  // namespace vael::bake
