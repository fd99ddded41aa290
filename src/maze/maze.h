#pragma once

// The maze's own people and things, for those of its parts that meet.

#include "engine/grid.h"
#include "engine/type.h"

namespace vael {

class MazeHeroine;

// She, as the maze shows her.
extern const Object<MazeHeroine> obj_playerMaze;

// The maze's cells, which she walks four ways. It lasts as long as the room.
Grid& maze_grid();

// The view keeps her in sight, and stops at the maze's edges.
void follow_heroine();

}  // namespace vael
