/*
 * Holds the maze as rows of text and works out routes through it. The search in way reads the plan
 * through is_hedge, and the cat's two runs come out of that search, so they follow a changed plan
 * by themselves. The watchers' rounds are written out by hand and are not checked against the
 * hedges, so they have to be kept in step with the plan. Rounds and runs are built at the first
 * request and kept, so the references handed out stay valid.
 */
#include "maze/layout.h"

#include <algorithm>
#include <queue>

namespace vael::maze {
namespace {

// Six long paths cross the maze from side to side, each walked by a watcher; between them the hedges
// wind, and every wrong turn ends in a dead end or at another watcher.
constexpr std::array<std::string_view, rows> the_plan{
    "#################",  //  0
    "#################",  //  1  the way out is cut through here
    "#.........#.....#",  //  2
    "#.######.##.###.#",  //  3
    "#.#....#....#...#",  //  4
    "#.#.##.####.#.###",  //  5
    "#...............#",  //  6
    "#.#####.#.#####.#",  //  7
    "#.#...#.#.#...#.#",  //  8
    "#.#.#.#.#.#.#.#.#",  //  9
    "#...#...#...#...#",  // 10
    "###.#########.###",  // 11
    "#...............#",  // 12
    "#######.#####.###",  // 13
    "#...#...#...#...#",  // 14
    "#.#.#.###.#.###.#",  // 15
    "#.#.#.....#.....#",  // 16
    "#.#.#######.#####",  // 17
    "#...............#",  // 18
    "#.#####.###.###.#",  // 19
    "#.#...#...#...#.#",  // 20
    "#.#.#.#.#.#.#.#.#",  // 21
    "#...#...#...#...#",  // 22
    "#######.#######.#",  // 23
    "#...............#",  // 24
    "#.#####.###.#####",  // 25
    "#.#...#.#...#...#",  // 26
    "#.#.#.###.#.#.#.#",  // 27
    "#...#...#...#.#.#",  // 28
    "###.#########.###",  // 29
    "#...............#",  // 30
    "#.###.#######.#.#",  // 31
    "#...#.#.....#.#.#",  // 32
    "###.#.#.###.#.#.#",  // 33
    "#...#...#...#...#",  // 34
    "###.#######.#####",  // 35
    "#...............#",  // 36
    "#########.#######",  // 37
    "#######.........#",  // 38
    "#################",  // 39
};

std::vector<Point> centres(std::initializer_list<Cell> cells) {
    std::vector<Point> points;
    for (const Cell at : cells) points.push_back(centre(at));
    return points;
}

// There and back again.
Path to_and_fro(Cell from, Cell to) { return Path{centres({from, to, from})}; }

Path cats_run(const std::vector<Cell>& cells) {
    std::vector<Point> points;
    for (const Cell at : cells) points.push_back(centre(at));
    return Path{points};
}

// Halfway up, where she should hear the cat wait for her.
constexpr Cell cats_rest{7, 24};

}  // namespace

const std::array<std::string_view, rows>& plan() { return the_plan; }

bool is_hedge(Cell at) {
    // Outside the plan counts as hedge, which ends a search at the border and keeps the lookup
    // below within the text.
    if (at.column < 0 || at.column >= columns || at.row < 0 || at.row >= rows) return true;
    return the_plan[static_cast<std::size_t>(at.row)][static_cast<std::size_t>(at.column)] != '.';
}

const std::array<Path, 10>& rounds() {
    // A watcher picks his round by its place in this table, so the order matters. Each round ends
    // on the cell it began with and can start over without a jump.
    static const std::array<Path, 10> table{
        to_and_fro({15, 36}, {1, 36}),
        to_and_fro({1, 30}, {15, 30}),
        Path{centres({{9, 24}, {15, 24}, {1, 24}, {9, 24}})},
        to_and_fro({15, 18}, {1, 18}),
        Path{centres({{5, 12}, {15, 12}, {1, 12}, {5, 12}})},
        to_and_fro({15, 6}, {1, 6}),
        to_and_fro({7, 32}, {11, 32}),
        to_and_fro({13, 20}, {11, 20}),
        to_and_fro({5, 16}, {9, 16}),
        to_and_fro({9, 28}, {11, 28}),
    };
    return table;
}

std::vector<Cell> way(Cell from, Cell to) {
    // Holds the index of the cell from which a cell was reached, or -1 while it is unreached. Cell
    // {3, 2} has index 2 * 17 + 3 = 37, and 37 % 17 = 3 and 37 / 17 = 2 lead back to it.
    std::vector<int> came_from(static_cast<std::size_t>(columns * rows), -1);
    const auto index = [](Cell at) {
        return static_cast<std::size_t>(at.row) * columns + static_cast<std::size_t>(at.column);
    };
    std::queue<Cell> frontier;
    frontier.push(from);
    // The start points to itself, which marks it as reached.
    came_from[index(from)] = static_cast<int>(index(from));
    // Cells leave the queue in order of distance, so the first way found to a cell is a shortest
    // one. Both ends must lie within the plan, for their indices are not checked.
    while (!frontier.empty() && !(frontier.front() == to)) {
        const Cell here = frontier.front();
        frontier.pop();
        for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell next{here.column + step.column, here.row + step.row};
            // The hedge test has to come first: it turns away cells outside the plan, whose index
            // would miss the table.
            if (is_hedge(next) || came_from[index(next)] >= 0) continue;
            came_from[index(next)] = static_cast<int>(index(here));
            frontier.push(next);
        }
    }
    // No way leads there. When both ends are the same cell, the answer is that one cell.
    if (came_from[index(to)] < 0) return {};
    std::vector<Cell> cells{to};
    while (!(cells.back() == from)) {
        const auto previous = static_cast<std::size_t>(came_from[index(cells.back())]);
        cells.push_back({static_cast<int>(previous % columns), static_cast<int>(previous / columns)});
    }
    std::ranges::reverse(cells);
    return cells;
}

const Path& cats_first_run() {
    static const Path run = cats_run(way({15, 38}, cats_rest));
    return run;
}

const Path& cats_second_run() {
    // Starts on the cell where the first run ends, so the two stretches join.
    static const Path run = cats_run(way(cats_rest, exit_cell));
    return run;
}

}  // namespace vael::maze
