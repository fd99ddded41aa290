#pragma once

// What the code of a game object usually needs of the engine.

#include "engine/draw.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/instance.h"
#include "engine/path.h"
#include "engine/random.h"
#include "engine/room.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/type.h"
