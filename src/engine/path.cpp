/*
 * Builds a polyline that skips repeated neighbours and finds the point and heading at a given
 * share of its length.
 */
#include "engine/path.h"

namespace vael {

Path::Path(const std::vector<Point>& points) {
    if (points.empty()) return;
    points_ = {points.front()};
    for (const Point point : points) {
        if (point == points_.back()) continue;
        length_ += distance(points_.back(), point);
        points_.push_back(point);
    }
}

Path::Place Path::at(double position) const {
    double way_left = std::max(position, 0.0) * length_;
    double last_heading = 0;
    for (std::size_t next = 1; next < points_.size(); ++next) {
        const Point from = points_[next - 1];
        const Point to = points_[next];
        const double stretch = distance(from, to);
        last_heading = heading(from, to);
        // For points (0, 0), (10, 0), (10, 30) and position 0.5, the way left is 20, then 10 after
        // the first stretch: a third of the second, so (10, 10).
        if (Real{way_left} < stretch) return {from + (to - from) * (way_left / stretch), last_heading};
        way_left -= stretch;
    }
    return {end(), last_heading};
}

Path Path::from(Point start) const {
    Path moved = *this;
    // Reads the front of the unmoved path, as the first step overwrites that of `moved`.
    for (Point& point : moved.points_) point = point - points_.front() + start;
    return moved;
}

}  // namespace vael
