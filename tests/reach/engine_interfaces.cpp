// Game code may use what the engine offers of the machine.
#include "engine/platform.h"
