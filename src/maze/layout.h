#pragma once

// The hedge maze behind Aldric House: its plan, the watchers' rounds and the cat's way through.

#include <array>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/path.h"

namespace vael::maze {

inline constexpr int cell = 64;
inline constexpr int columns = 17;
inline constexpr int rows = 40;
inline constexpr Point size{columns * cell, rows* cell};

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

constexpr Point centre(Cell at) { return {at.column * cell + cell / 2.0, at.row * cell + cell / 2.0}; }

// Where she comes out on the far side: the way through the hedge at the top.
inline constexpr Cell exit_cell{3, 2};
inline constexpr Point exit_point = centre(exit_cell);
inline constexpr Point heroine_start = centre({9, 38});
inline constexpr Point cat_start = centre({15, 38});

// '#' is hedge. Row 0 is the top.
const std::array<std::string_view, rows>& plan();
bool is_hedge(Cell at);

// The ten watchers' rounds, each closed and straight from cell centre to cell centre.
const std::array<Path, 10>& rounds();

// The cat runs the true way in two stretches, and rests between them.
const Path& cats_first_run();
const Path& cats_second_run();

// The shortest way from one cell to the other, along the hedges' gaps.
std::vector<Cell> way(Cell from, Cell to);

}  // namespace vael::maze
