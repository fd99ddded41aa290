#pragma once

#include <functional>
#include <optional>

#include "engine/grid.h"
#include "player/heroine.h"

namespace vael {

// The cells of the running room on which she may walk.
const Grid& walk_grid();

// Starts her on the shortest way to `goal`. If there is none, a walk under way goes on.
bool walk_to(Heroine& vael, Point goal);

// A hotspot's two calls. The first, during the press, makes that press lead her to `spot` and not to the
// pointer; the second, a frame later, asks for the exact walk.
void drop_walk_marker(Point spot);
void hand_over(Point spot);

// A walk that a scene takes her on.
struct ScriptedWalk {
    std::optional<Point> goal;  // over the grid; there she is the player's again
    std::optional<Path> path;   // or along this, laid from where she stands; she walks on until the room ends
    Facing facing = Facing::keep;
    std::function<void()> arrived;
};

// Raises `Pose::normal`, which starts it.
void request_scripted_walk(ScriptedWalk walk);

}  // namespace vael
