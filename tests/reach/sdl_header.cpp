// Nor SDL itself: this must not compile.
#include <SDL.h>
