#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/global.h"

namespace vael {

// The texts of the files `name.toml` and `name.anything.toml`, wherever they lie under src/:
//
//     [12]                  # a number, a name, or a path of them such as [phil.3]
//     gloss = "..."         # English, for whoever maintains the row
//     ENG = "..."           # and GER, ESP, RUS; an entry may be empty, or left out
//
// A row called [default] stands in for every entry that is left out. The files are parsed when the table is
// first read, and the texts last as long as the program.
class TextTable {
public:
    using Entry = std::optional<std::string_view>;

    constexpr explicit TextTable(std::string_view name) : name_(name) {}

    // Nothing where the table has neither an entry nor a default.
    [[nodiscard]] Entry find(std::string_view row, Language language = global.language) const;
    [[nodiscard]] Entry find(double row, Language language = global.language) const;

    // In the player's language, and empty where there is nothing.
    [[nodiscard]] std::string_view operator[](std::string_view row) const { return find(row).value_or(""); }
    [[nodiscard]] std::string_view operator[](double row) const { return find(row).value_or(""); }

    // The keys of all rows but the default.
    [[nodiscard]] std::vector<std::string> rows() const;

    [[nodiscard]] std::string_view name() const { return name_; }

private:
    std::string_view name_;
};

}  // namespace vael
