#pragma once

#include "master.h"

namespace vael::sound {

// Makes every sound in a file of recipes (see docs/sound.md). A mistake is thrown with its recipe's name.
std::vector<Sound> render_recipes(const Studio& studio, std::string_view toml);

}  // namespace vael::sound
