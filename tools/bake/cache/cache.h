#pragma once

#include <functional>
#include <vector>

#include "cache/files.h"

namespace vael::bake {

// Everything that a bake's result depends on.
struct CacheKey {
    std::string recipe;            // the tool's version, and whatever else is not in a file
    std::vector<fs::path> inputs;  // count by name and content, wherever they lie
};

// Copies into `data` the files that `bake` writes into the empty folder it is given. `bake` runs only
// if `cache` has no result for the key; if it throws, nothing is kept. Builds may share a cache at the
// same time: one bakes while the others wait.
void bake_cached(const fs::path& cache, const CacheKey& key, const fs::path& data,
                 const std::function<void(const fs::path& folder)>& bake);

}  // namespace vael::bake
