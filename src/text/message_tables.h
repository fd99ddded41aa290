#pragma once

#include "text/table.h"

// The tables of the message line, from src/text/tables/.
namespace vael::message_tables {

inline constexpr TextTable thoughts{"thoughts"};
inline constexpr TextTable closeups{"closeups"};
inline constexpr TextTable redrum{"redrum"};
inline constexpr TextTable examine{"examine"};
inline constexpr TextTable nowork{"nowork"};
inline constexpr TextTable labels{"labels"};
inline constexpr TextTable item_names{"item_names"};
inline constexpr TextTable panel{"panel"};
inline constexpr TextTable use_prompt{"use_prompt"};
inline constexpr TextTable combine_prompt{"combine_prompt"};

// The only row of a prompt's table, with the item's name in place of its `{}`.
inline std::string prompt(const TextTable& table, std::string_view item_name) {
    constexpr std::string_view gap = "{}";
    std::string sentence{table[1]};
    return sentence.replace(sentence.find(gap), gap.size(), item_name);
}

}  // namespace vael::message_tables
