#pragma once

#include <toml++/toml.h>

#include "art/mistake.h"
#include "cache/files.h"

namespace vael::bake {

// The .toml beside a drawing holds its words or its animations.
inline fs::path table_beside(fs::path drawing) { return drawing.replace_extension(".toml"); }

// Empty if there is no such file.
inline toml::table read_table(const fs::path& file) {
    if (!fs::exists(file)) return {};
    try {
        return toml::parse(read_file(file));
    } catch (const toml::parse_error& error) {
        throw Mistake(file.filename().string() + ", line " + std::to_string(error.source().begin.line) +
                      ": " + std::string(error.description()));
    }
}

}  // namespace vael::bake
