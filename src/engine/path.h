#pragma once

#include <vector>

#include "engine/asset.h"
#include "engine/geometry.h"

namespace vael {

// Straight stretches from point to point. A position along it runs from 0 to 1, by length.
class Path {
public:
    struct Place {
        Point at;
        double heading = 0;
    };

    Path() = default;
    explicit Path(const std::vector<Point>& points);

    const std::vector<Point>& points() const { return points_; }
    Point start() const { return points_.front(); }
    Point end() const { return points_.back(); }
    double length() const { return length_; }
    Place at(double position) const;
    // The same shape, laid so that it begins at `start`.
    Path from(Point start) const;

private:
    std::vector<Point> points_{Point{}};
    double length_ = 0;
};

// A path drawn in a room.
class PathAsset : public Asset<PathAsset, Path> {};

template <AssetName name>
const Path& operator""_path() {
    return asset_literal<PathAsset, name>().data();
}

}  // namespace vael
