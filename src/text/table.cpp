/*
 * Answers lookups in a text table from maps built out of the embedded TOML files. The first
 * request for a name merges every file of that table into one map, from dotted row key to one
 * optional string per language, and later requests reuse that map.
 */
#include "text/table.h"

#include <toml++/toml.h>

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

#include "text/table_files.h"

namespace vael {
namespace {

constexpr std::string_view default_row = "default";

using Row = std::array<std::optional<std::string>, languages.size()>;
using Rows = std::map<std::string, Row, std::less<>>;

// Adds `source` if it is a row, and the rows below it.
void add_rows(Rows& rows, const toml::table& source, const std::string& key, std::string_view file) {
    Row row;
    for (const auto& [name, value] : source) {
        if (const toml::table* child = value.as_table()) {
            // The row [phil.3] arrives as table "3" inside table "phil" and gets the key "phil.3".
            add_rows(rows, *child, (key.empty() ? key : key + '.') + std::string(name.str()), file);
        } else if (const auto language = parse_language(name.str())) {
            row[static_cast<std::size_t>(*language)] = value.value<std::string>();
        }
    }
    // A table that only groups others has no text and adds no row. A key already taken, even by
    // another file, throws.
    if (row != Row{} && !rows.emplace(key, std::move(row)).second) {
        throw std::runtime_error(std::string(file) + " repeats row " + key);
    }
}

Rows parse_table(std::string_view name) {
    Rows rows;
    for (const TableFile& file : table_files()) {
        if (file.table() != name) continue;
        try {
            add_rows(rows, toml::parse(file.text), "", file.name);
        } catch (const toml::parse_error& error) {
            throw std::runtime_error(std::string(file.name) + ":" +
                                     std::to_string(error.source().begin.line) + ": " + error.what());
        }
    }
    if (rows.empty()) throw std::runtime_error("there is no text table " + std::string(name));
    return rows;
}

const Rows& rows_of(std::string_view name) {
    // Map nodes stay put when other tables are added, so references and views handed out earlier
    // still hold.
    static std::map<std::string, Rows, std::less<>> parsed;
    auto table = parsed.find(name);
    if (table == parsed.end()) table = parsed.emplace(name, parse_table(name)).first;
    return table->second;
}

}  // namespace

TextTable::Entry TextTable::find(std::string_view row, Language language) const {
    const Rows& rows = rows_of(name_);
    // The fallback is per entry: if row 12 has only ENG, a search for GER goes on to the default's
    // GER. An empty string counts as an entry and ends the search.
    for (const std::string_view key : {row, default_row}) {
        const auto found = rows.find(key);
        if (found == rows.end()) continue;
        if (const auto& entry = found->second[static_cast<std::size_t>(language)]) return *entry;
    }
    return std::nullopt;
}

TextTable::Entry TextTable::find(double row, Language language) const {
    // Halves round away from zero, so 2.5 finds row 3.
    return find(std::to_string(std::lround(row)), language);
}

std::vector<std::string> TextTable::rows() const {
    std::vector<std::string> keys;
    for (const auto& [key, row] : rows_of(name_)) {
        if (key != default_row) keys.push_back(key);
    }
    return keys;
}

}  // namespace vael
