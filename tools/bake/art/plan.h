#pragma once

#include <optional>

#include "art/drawing.h"
#include "art/look.h"

// What a source asks for, worked out and checked before anything is painted.
namespace vael::bake {

struct Layer {
    std::string markup;
    Finish finish;
    auto operator<=>(const Layer&) const = default;
};

struct FramePlan {
    std::vector<Layer> layers;
    std::string mask;      // markup of the shapes that take the clicks, if the artist drew any
    std::string language;  // if it is lettered
};

struct SpritePlan {
    std::string name;
    std::string id;  // of its element, if it is a piece
    std::vector<FramePlan> frames;
    std::optional<Point> origin;  // else that of the piece `origin_from`, else the picture's top left
    std::string origin_from;
    std::optional<Point> size;
    std::optional<Rect> page;  // the picture is cut to this, and has it for bounds
    bool background = false;   // on darkness
    bool lit = false;
    bool box_mask = false;
};

struct Thing {
    std::string type;
    std::string sprite;  // it stands at this sprite's origin; without one, `at`
    Point at;
    std::optional<int> depth;
    std::optional<Point> size;
};

struct Path {
    std::string name;
    std::vector<double> coordinates;  // x, y, x, y...
    bool closed = false;
};

enum class Kind { room, sheet, figure, page };

struct Plan {
    Kind kind;
    std::string name;
    Rect canvas;  // a figure has none
    std::vector<SpritePlan> sprites;
    std::string light;  // markup
    std::optional<Rect> stage;
    std::vector<Thing> things;
    std::vector<Path> paths;
    Mask free_cells;  // empty without a floor
};

// The folder that a source lies in says what kind it is.
Plan plan_of(const Drawing& drawing);

}  // namespace vael::bake
