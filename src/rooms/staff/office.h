#pragma once

// Doctor Halvek's office at night: what its notice board and its key board hold, and how it shuts on her.

#include "engine/type.h"

namespace vael {

// The notice board, large.
void open_notice_board();
extern const Type& notice_board;

}  // namespace vael
