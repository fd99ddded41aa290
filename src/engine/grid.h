#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/path.h"

namespace vael {

// Square cells over a room, free or blocked, and the shortest ways across them.
class Grid {
public:
    enum class Ways { eight, four };  // four: only to the cells that share an edge

    Grid() = default;
    // As many whole cells as fit into `size`.
    Grid(Point size, int cell_size, Ways ways = Ways::eight);

    // Blocks every cell that `area` overlaps.
    void block(const Rect& area);
    // Frees the cell under `point`.
    void free(Point point);
    // What lies outside the grid is blocked too.
    bool blocked(Point point) const { return blocked(cell_at(point)); }

    // From the exact start through cell centres to the exact goal, cutting no blocked corner. The start
    // may be blocked; there is no path to a goal that is blocked or cut off.
    std::optional<Path> find_path(Point start, Point goal) const;

private:
    struct Cell {
        int column = 0;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };

    Cell cell_at(Point point) const;
    Point centre(Cell cell) const {
        return {(cell.column + 0.5) * cell_size_, (cell.row + 0.5) * cell_size_};
    }
    bool inside(Cell cell) const;
    bool blocked(Cell cell) const { return !inside(cell) || blocked_[index(cell)]; }
    std::size_t index(Cell cell) const { return static_cast<std::size_t>(cell.row) * columns_ + cell.column; }
    bool can_step(Cell from, Cell to) const;
    std::optional<Cell> nearest_free(Point point) const;
    std::vector<double> distances_to(Cell goal) const;

    int cell_size_ = 1;
    Ways ways_ = Ways::eight;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<bool> blocked_;
};

}  // namespace vael
