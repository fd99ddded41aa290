/*
 * Keeps one blocked flag per cell, row by row, and finds shortest ways over the free ones. A
 * search spreads from the goal and gives each cell it reaches its distance, counted in cells; the
 * path then starts at the other end and steps to ever smaller distances until it arrives. Both
 * halves use the same step table and the same corner rule, so the walk can retrace what the search
 * found.
 */
#include "engine/grid.h"

#include <array>
#include <limits>
#include <queue>
#include <span>

namespace vael {
namespace {

constexpr double unreachable = std::numeric_limits<double>::infinity();

struct Step {
    int columns;
    int rows;
    double length;
};

// Diagonals come first: of equally short ways the walker takes the one that ends on a straight stretch.
constexpr double diagonal = std::numbers::sqrt2;
constexpr std::array<Step, 8> all_steps{{{1, 1, diagonal},
                                         {1, -1, diagonal},
                                         {-1, 1, diagonal},
                                         {-1, -1, diagonal},
                                         {1, 0, 1},
                                         {-1, 0, 1},
                                         {0, 1, 1},
                                         {0, -1, 1}}};

// How many diagonals lead the table, and so where the straight steps begin; it must change with
// the table's order.
constexpr std::size_t diagonals = 4;

std::span<const Step> steps(Grid::Ways ways) {
    return ways == Grid::Ways::four ? std::span{all_steps}.subspan(diagonals) : std::span{all_steps};
}

}  // namespace

// Part cells are dropped: a width of 854 in cells of 32 gives 26 columns, and the last 22 pixels
// count as outside. The flags are sized from the columns and rows, which must therefore be
// declared before them.
Grid::Grid(Point size, int cell_size, Ways ways)
    : cell_size_(cell_size),
      ways_(ways),
      columns_(static_cast<int>(size.x) / cell_size),
      rows_(static_cast<int>(size.y) / cell_size),
      blocked_(static_cast<std::size_t>(columns_) * rows_) {}

Grid::Cell Grid::cell_at(Point point) const {
    // Rounding down sends -1 to cell -1, not 0, so points left of or above the grid stay outside.
    return {Real{point.x / cell_size_}.floor(), Real{point.y / cell_size_}.floor()};
}

bool Grid::inside(Cell cell) const {
    return cell.column >= 0 && cell.column < columns_ && cell.row >= 0 && cell.row < rows_;
}

void Grid::block(const Rect& area) {
    if (area.empty()) return;
    const Cell first = cell_at(area.corner());
    // One past the last column. With cells of 32, an area from 32 to 64 blocks column 1 alone. The
    // clamps matter because index() checks no range.
    const int columns = std::min(columns_, Real{area.right() / cell_size_}.ceil());
    const int rows = std::min(rows_, Real{area.bottom() / cell_size_}.ceil());
    for (int row = std::max(0, first.row); row < rows; ++row) {
        for (int column = std::max(0, first.column); column < columns; ++column) {
            blocked_[index({column, row})] = true;
        }
    }
}

void Grid::free(Point point) {
    const Cell cell = cell_at(point);
    if (inside(cell)) blocked_[index(cell)] = false;
}

bool Grid::can_step(Cell from, Cell to) const {
    // For a diagonal, the other two cells are those beside the corner, and both must be free. For
    // a straight step they are the two end cells again.
    return !blocked(to) && !blocked(Cell{from.column, to.row}) && !blocked(Cell{to.column, from.row});
}

std::optional<Grid::Cell> Grid::nearest_free(Point point) const {
    if (!blocked(point)) return cell_at(point);
    std::optional<Cell> nearest;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const Cell cell{column, row};
            if (blocked(cell)) continue;
            if (!nearest || distance(point, centre(cell)) < distance(point, centre(*nearest))) nearest = cell;
        }
    }
    return nearest;
}

std::vector<double> Grid::distances_to(Cell goal) const {
    struct Reached {
        double distance;
        Cell cell;
        // Reversed, because the queue hands out its greatest element and the nearest cell must
        // come first.
        bool operator<(const Reached& other) const { return distance > other.distance; }
    };
    std::vector<double> distances(blocked_.size(), unreachable);
    std::priority_queue<Reached> frontier;
    distances[index(goal)] = 0;
    frontier.push({0, goal});
    while (!frontier.empty()) {
        const auto [so_far, cell] = frontier.top();
        frontier.pop();
        for (const Step& step : steps(ways_)) {
            const Cell next{cell.column + step.columns, cell.row + step.rows};
            // can_step goes first, as it refuses cells outside, which have no index. A cell may be
            // queued again when a shorter way turns up; its older entry then improves nothing
            // here.
            if (!can_step(cell, next) || so_far + step.length >= distances[index(next)]) continue;
            distances[index(next)] = so_far + step.length;
            frontier.push({so_far + step.length, next});
        }
    }
    return distances;
}

std::optional<Path> Grid::find_path(Point start, Point goal) const {
    if (start == goal) return Path{{goal}};
    // Must precede the search, which indexes the goal's cell unchecked.
    if (blocked(goal)) return std::nullopt;

    const Cell last = cell_at(goal);
    const std::vector<double> distances = distances_to(last);
    Cell cell = nearest_free(start).value_or(last);
    if (distances[index(cell)] == unreachable) return std::nullopt;

    // The two end cells' centres are left out: going by them would often mean a step backward.
    std::vector<Point> points{start};
    while (cell != last) {
        // A blocked start sets out from the nearest free cell, whose centre is kept unless it is
        // also the last.
        if (cell != cell_at(start)) points.push_back(centre(cell));
        for (const Step& step : steps(ways_)) {
            const Cell next{cell.column + step.columns, cell.row + step.rows};
            // Sums of 1 and the root of 2 can differ in their last digits by order of adding; Real
            // lets such ways tie, so the table's order decides.
            if (can_step(cell, next) &&
                Real{distances[index(next)] + step.length} == distances[index(cell)]) {
                cell = next;
                break;
            }
        }
    }
    points.push_back(goal);
    return Path{points};
}

}  // namespace vael
