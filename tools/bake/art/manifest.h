#pragma once

#include "art/drawing.h"

namespace vael::bake {

// Where a source's manifest lies within the data: "rooms/Vaelroom.toml".
fs::path manifest_of(const fs::path& source);

// Every file that the bake of a drawing reads.
std::vector<fs::path> inputs_of(const Drawing& drawing);

// Writes a source's pictures, masks and manifest.
void write_baked(const Drawing& drawing, const fs::path& data);

// Writes index.txt, if no two of the manifests give the same name to something.
void write_index(const fs::path& data, const std::vector<std::string>& manifests);

}  // namespace vael::bake
