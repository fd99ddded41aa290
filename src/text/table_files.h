#pragma once

#include <span>
#include <string_view>

namespace vael {

struct TableFile {
    std::string_view name;  // without its folder
    std::string_view text;

    // Both thoughts.toml and thoughts.ward.toml belong to the table "thoughts".
    [[nodiscard]] constexpr std::string_view table() const { return name.substr(0, name.find('.')); }
};

// Every .toml file under src/. The build writes this function: see cmake/embed.cmake.
std::span<const TableFile> table_files();

}  // namespace vael
