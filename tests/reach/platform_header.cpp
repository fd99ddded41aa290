// Game code may not reach the real machine behind the engine's interfaces: this must not compile.
#include "platform/machine.h"
