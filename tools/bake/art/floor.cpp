/*
 * Turns the picture of a floor into a grid of free cells, and covers the cells that are not free
 * with blocking rectangles. blockers() first gives every cell a side, then walks the grid by rows
 * and lets take_block() cut out rectangles, which clears the cells it takes so that none is
 * covered twice.
 */
#include "art/floor.h"

#include "art/mistake.h"

namespace vael::bake {
namespace {

// The values index blocker_types, so both lists must keep the same order.
enum Side : std::uint8_t { unblocked, high, low, left, right };
constexpr const char* blocker_types[] = {"", "obj_gridblockhigh", "obj_gridblocklow", "obj_gridblockleft",
                                         "obj_gridblockright"};

Side side_of(const Mask& free, Rect floor, int x, int y) {
    const auto floor_towards = [&](int dx, int dy) {
        for (Point at{x, y}; free.area().contains(at.x, at.y); at = {at.x + dx, at.y + dy}) {
            if (free.at(at.x, at.y)) return true;
        }
        return false;
    };
    if (free.at(x, y)) return unblocked;
    // Up and down are settled before left and right: a hole with floor both below and beside it is
    // high.
    if (y < floor.top || floor_towards(0, 1)) return high;
    if (y >= floor.bottom || floor_towards(0, -1)) return low;
    return floor_towards(1, 0) ? left : right;
}

// Takes from `sides` the widest, then tallest, rectangle of one side that starts at (x, y).
Rect take_block(Raster<Side>& sides, int x, int y) {
    const Side side = sides.at(x, y);
    Rect block{x, y, x, y};
    while (sides.at_or_blank(block.right, y) == side) ++block.right;
    for (; block.bottom < sides.area().bottom; ++block.bottom) {
        Side* row = &sides.at(x, block.bottom);
        // A row joins only if its whole width has the same side, so the block stays a rectangle.
        if (std::count(row, row + block.width(), side) != block.width()) break;
        std::fill_n(row, block.width(), unblocked);
    }
    return block;
}

}  // namespace

Mask free_cells(const Image& floor, const Image& obstacles) {
    // Rounded up, so that a part of a cell at the edge counts: 20 pixels make 2 cells.
    const auto cells = [](int pixels) { return (pixels + cell_size - 1) / cell_size; };
    Mask free({0, 0, cells(floor.area().right), cells(floor.area().bottom)});
    for (int y = 0; y < free.area().bottom; ++y) {
        for (int x = 0; x < free.area().right; ++x) {
            const auto covers = [&](const Image& shapes) {
                return shapes.at_or_blank(x * cell_size + cell_size / 2, y * cell_size + cell_size / 2).a >
                       127;
            };
            free.at(x, y) = covers(floor) && !covers(obstacles);
        }
    }
    free.at(0, 0) = 0;
    if (std::ranges::count(free.cells(), 1) == 0) throw Mistake("the floor leaves no cell free");
    return free;
}

std::vector<Thing> blockers(const Mask& free) {
    // The bounds need at least one free cell, which free_cells() makes sure of.
    const Rect grid = free.area(), floor = free.bounds_of([](std::uint8_t cell) { return cell != 0; });
    Raster<Side> sides(grid);
    for (int y = 0; y < grid.bottom; ++y) {
        for (int x = 0; x < grid.right; ++x) sides.at(x, y) = side_of(free, floor, x, y);
    }
    std::vector<Thing> things;
    for (int y = 0; y < grid.bottom; ++y) {
        for (int x = 0; x < grid.right; ++x) {
            const Side side = sides.at(x, y);
            if (side == unblocked) continue;
            const Rect block = take_block(sides, x, y);
            things.push_back({.type = blocker_types[side],
                              .at = {x * cell_size, y * cell_size},
                              .size = Point{block.width() * cell_size, block.height() * cell_size}});
        }
    }
    return things;
}

}  // namespace vael::bake
