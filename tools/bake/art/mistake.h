#pragma once

#include <stdexcept>

namespace vael::bake {

// Something wrong in a source, in words for the artist. The command adds the file's name.
struct Mistake : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace vael::bake
