#pragma once

#include "master.h"

namespace vael::sound {

// Plays an ABC score and finishes it as its `%%bake` lines say.
Clip render_score(const Studio& studio, const std::string& abc);

}  // namespace vael::sound
