#pragma once

#include <string>

#include "engine/draw.h"

namespace vael {

// The picture, dimmed, with a band across it that holds the lines of the message.
DrawList with_message(DrawList picture, const std::string& message);

}  // namespace vael
