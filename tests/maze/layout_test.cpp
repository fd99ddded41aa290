/*
 * Checks the plan of the maze without starting a game: its hedges, the cat's two runs and the
 * watchers' rounds. is_hedge and way take cells, while the paths hold points in room pixels, which
 * are divided by cell before the two are compared.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/grid.h"
#include "maze/layout.h"

namespace vael::maze {
namespace {

std::set<std::pair<int, int>> reachable_from(Cell start) {
    std::set<std::pair<int, int>> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // An empty path means no way. The start must have a path to itself, or the count below
            // would be one short.
            if (!is_hedge({column, row}) && !way(start, {column, row}).empty()) cells.insert({column, row});
        }
    }
    return cells;
}

TEST(MazePlan, IsWalledAndEveryPathLeadsBackToTheStart) {
    for (int column = 0; column < columns; ++column) {
        EXPECT_TRUE(is_hedge({column, 0}) && is_hedge({column, rows - 1})) << column;
    }
    int free_cells = 0;
    int dead_ends = 0;
    for (int row = 0; row < rows; ++row) {
        EXPECT_TRUE(is_hedge({0, row}) && is_hedge({columns - 1, row})) << row;
        for (int column = 0; column < columns; ++column) {
            if (is_hedge({column, row})) continue;
            ++free_cells;
            int ways_on = 0;
            // Within the border an open cell's four neighbours are still on the plan. One open
            // neighbour makes a dead end.
            for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
                ways_on += is_hedge({column + step.column, row + step.row}) ? 0 : 1;
            }
            dead_ends += ways_on == 1 ? 1 : 0;
        }
    }
    // The set holds open cells only, so equal counts mean that none is cut off.
    EXPECT_EQ(reachable_from({9, 38}).size(), free_cells);
    EXPECT_GT(dead_ends, 0);
}

TEST(MazePlan, TheCatRunsTheTrueWayFromWhereItWaitsToTheExit) {
    EXPECT_EQ(cats_first_run().start(), cat_start);
    EXPECT_EQ(cats_first_run().end(), cats_second_run().start());
    EXPECT_EQ(cats_second_run().end(), exit_point);
    const Path& runs = cats_second_run();
    // A skipped cell or a diagonal step would measure more than one cell.
    for (std::size_t next = 1; next < runs.points().size(); ++next) {
        EXPECT_DOUBLE_EQ(distance(runs.points()[next], runs.points()[next - 1]), cell);
    }
}

// A watcher catches only while he walks straight left or right, so every round must be made of such
// stretches, on open ground, and lead back to where it began.
TEST(MazePlan, EveryRoundIsClosedStraightAndOnTheOpenPath) {
    for (const Path& round : rounds()) {
        const std::vector<Point>& points = round.points();
        EXPECT_EQ(points.front(), points.back());
        for (std::size_t next = 1; next < points.size(); ++next) {
            const Point from = points[next - 1];
            const Point to = points[next];
            EXPECT_TRUE(from.x == to.x || from.y == to.y);
            // Eighths are exact in binary, so along reaches 1 and nine points are tested, both
            // ends included.
            for (double along = 0; along <= 1; along += 0.125) {
                const Point at = from + Point{(to.x - from.x) * along, (to.y - from.y) * along};
                // The cast and the whole-number division both round down: 9.5 cells from the left
                // is column 9.
                EXPECT_FALSE(is_hedge({static_cast<int>(at.x) / cell, static_cast<int>(at.y) / cell}));
            }
        }
        EXPECT_GT(distance(points.front(), exit_point), 3 * cell) << "too near the way out";
    }
}

}  // namespace
}  // namespace vael::maze
