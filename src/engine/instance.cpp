/*
 * Moves, animates and hit-tests one instance, and passes what concerns the whole room to the
 * world. After follow, move takes the path and ignores the speeds until advance_on_path or
 * end_path drops it. box and covers share one transform (scale, rotate, shift), which covers runs
 * backwards.
 */
#include "engine/instance.h"

#include "engine/world.h"

namespace vael {

bool Instance::is(const Type& type) const { return type_->is(type); }
void Instance::remove() { world().remove(*this); }
void Instance::change_into(const Type& type) { world().change(*this, type); }
Instance* find_instance(std::uint64_t id) { return world().find(id); }

void Instance::set_timer(int number, int frames) {
    // Goes first: at() throws for a number outside 0 to 11 before the shift below can use it.
    due_.at(static_cast<std::size_t>(number)) = world().frame() + frames;
    armed_ = frames > 0 ? armed_ | 1U << number : armed_ & ~(1U << number);
}

void Instance::follow(const Path& path, double pixels_a_frame, PathEnd at_end) {
    path_ = path;
    path_end_ = at_end;
    path_speed = pixels_a_frame;
    path_position = 0;
    move_to(path.start());
}

void Instance::move() {
    if (path_) return advance_on_path();
    if (speed != 0) move_to(position() + rotated({speed, 0}, direction));
    x += speed_x;
    y += speed_y;
}

void Instance::advance_on_path() {
    const double length = path_->length();
    // A path without length counts as finished at once, whatever its end mode.
    path_position = length > 0 ? path_position + path_speed / length : 1;
    if (path_position >= 1 && path_end_ != PathEnd::stop && length > 0) {
        if (path_end_ == PathEnd::go_on) path_ = path_->from(path_->end());
        // Keeps the overshoot, so the pace holds across the seam: 0.95 plus a step of 0.1 goes on
        // from 0.05.
        path_position -= 1;
    }

    const bool arrived = path_position >= 1;
    const Path::Place place = path_->at(arrived ? 1 : static_cast<double>(path_position));
    move_to(place.at);
    if (length > 0) direction = place.heading;
    if (arrived) {
        path_position = 1;
        path_speed = 0;
        end_path();
    }
}

void Instance::animate() {
    if (frame_speed == 0) return;
    frame += frame_speed;
    const int count = sprite.frame_count();
    if (frame >= 0 && frame < count) return;
    // The floor wraps both ways: with 4 images, 5.5 becomes 1.5 and -0.5 becomes 3.5.
    frame -= count * Real{frame / count}.floor();
    animation_end();
}

Rect Instance::box() const {
    const Rect own = area ? *area : (mask ? mask : sprite).box();
    const auto placed = [this](double own_x, double own_y) {
        return position() + rotated({own_x * scale_x, own_y * scale_y}, angle);
    };
    const Point a = placed(own.left, own.top);
    const Point b = placed(own.right(), own.top);
    const Point c = placed(own.left, own.bottom());
    const Point d = placed(own.right(), own.bottom());
    // A turn or a negative scale can make any corner the leftmost or topmost, so all four are
    // compared.
    const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
    const auto [top, bottom] = std::minmax({a.y, b.y, c.y, d.y});
    return {left, top, right - left, bottom - top};
}

bool Instance::covers(Point in_room) const {
    if (scale_x == 0 || scale_y == 0) return false;
    const Point turned = rotated(in_room - position(), -angle);
    const Point own{turned.x / scale_x, turned.y / scale_y};
    return area ? area->contains(own) : (mask ? mask : sprite).mask_covers(frame, own);
}

bool Instance::under_pointer() const {
    return screen.contains(input().pointer_on_screen()) && covers(pointer());
}

}  // namespace vael
