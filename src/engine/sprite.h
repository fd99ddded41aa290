#pragma once

#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/geometry.h"

namespace vael {

struct SpriteFrame {
    std::string file;  // Empty for a frame that shows nothing.
    Rect rect;
    bool opaque = false;
};

// Rectangles are measured from the sprite's origin.
struct SpriteData {
    Point home;
    Rect bounds;
    Rect box;
    std::vector<SpriteFrame> frames;
    std::string mask_file;           // Empty when the whole box is the mask.
    mutable std::vector<bool> mask;  // Read when it is first needed.
};

class Sprite : public Asset<Sprite, SpriteData> {
public:
    int frame_count() const { return std::max(1, static_cast<int>(data().frames.size())); }
    int last_frame() const { return frame_count() - 1; }
    // The frame that a real index shows: rounded down and wrapped.
    int frame_at(Real index) const;

    double width() const { return data().bounds.width; }
    double height() const { return data().bounds.height; }
    // The bounding box of the mask, from the origin.
    Rect box() const { return data().box; }
    // Where the origin lay in the drawing: the place for an object that places itself.
    Point home() const { return data().home; }

    bool mask_covers(Real frame, Point from_origin) const;
};

template <AssetName name>
Sprite operator""_sprite() {
    return asset_literal<Sprite, name>();
}

}  // namespace vael
