#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/draw.h"
#include "engine/geometry.h"
#include "engine/path.h"
#include "engine/sprite.h"

namespace vael {

class Type;

// What a type gives its instances to begin with.
struct Traits {
    const Type* parent = nullptr;
    Sprite sprite;             // A thing placed in a room wears the picture drawn there instead.
    std::optional<int> depth;  // A placement may override it too.
    bool visible = true;
    bool abstract = false;  // Only a parent: a room's cast never creates one.
};

enum class PathEnd {
    stop,
    restart,  // From the first point again.
    go_on     // The same shape again, from where it ended.
};

// One thing in the running room. A class that derives from this one is a behaviour: it overrides the
// handlers that it needs, and an `Object` (engine/type.h) gives it a name.
class Instance {
public:
    static constexpr int timer_count = 12;
    static constexpr int default_depth = 10;

    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    virtual ~Instance() = default;

    // A behaviour hides this to give all of its types a parent, a sprite or a depth.
    static Traits traits() { return {}; }

    // Handlers. Each frame runs those from `begin_step` to `draw_gui_end` in this order, each over all
    // active instances, oldest first, before the next.

    virtual void created() {}
    virtual void begin_step() {}
    virtual void on_timer(int /*number*/) {}
    virtual void pointer_left() {}
    virtual void press() {}  // The left button, on this instance's mask.
    virtual void hold() {}
    virtual void release() {}
    virtual void right_press() {}
    virtual void right_hold() {}
    virtual void right_release() {}
    virtual void press_anywhere() {}
    virtual void hold_anywhere() {}
    virtual void release_anywhere() {}
    virtual void right_press_anywhere() {}
    virtual void right_hold_anywhere() {}
    virtual void right_release_anywhere() {}
    virtual void back_key() {}
    virtual void space_key() {}
    virtual void step() {}
    virtual void animation_end() {}  // The frame index has just wrapped.
    virtual void end_step() {}
    virtual void draw() { draw_self(); }  // The three draw handlers run by depth, and only while visible.
    virtual void draw_gui() {}
    virtual void draw_gui_end() {}
    virtual void room_end() {}
    virtual void removed() {}  // Not at the end of the room.

    // Identity and life

    const Type& type() const { return *type_; }
    // Whether it is of that type or of one of its descendants.
    bool is(const Type& type) const;
    // Counts up through the whole run, so the lower one is the older.
    std::uint64_t id() const { return id_; }
    // Neither removed nor deactivated. A removed instance can still be touched until the frame ends.
    bool active() const { return state_ == State::active; }
    // Deactivated, and not removed: put away until it is brought out again.
    bool put_away() const { return state_ == State::inactive; }

    void remove();
    // Keeps all fields, drops the timers, takes the new type's sprite and runs `created` again. Both types
    // must have the same behaviour class.
    void change_into(const Type& type);

    // Timers

    // Fires `frames` frames from this one. Arming replaces, and less than 1 disarms.
    void set_timer(int number, int frames);
    void cancel_timer(int number) { set_timer(number, 0); }
    bool timer_armed(int number) const { return (armed_ >> number & 1) != 0; }

    // Place and motion

    double x = 0;
    double y = 0;
    double direction = 0;  // The heading; a path sets it.
    double speed = 0;      // Pixels a frame along `direction`.
    double speed_x = 0;    // Pixels a frame, besides `speed`.
    double speed_y = 0;
    Real path_position = 0;
    double path_speed = 0;

    Point position() const { return {x, y}; }
    void move_to(Point place) {
        x = place.x;
        y = place.y;
    }
    // Jumps to the path's start; for a path relative to here, pass `path.from(position())`.
    void follow(const Path& path, double pixels_a_frame, PathEnd at_end = PathEnd::stop);
    void end_path() { path_.reset(); }
    bool on_path() const { return path_.has_value(); }

    // Picture

    Sprite sprite;
    Real frame = 0;
    double frame_speed = 0;  // Images a frame.
    Real scale_x = 1;
    Real scale_y = 1;
    double angle = 0;
    Real alpha = 1;
    Colour colour = white;
    int depth = default_depth;  // Lower is in front.
    bool visible = true;

    void set_scale(double scale) { scale_x = scale_y = scale; }
    bool on_last_frame() const { return frame >= sprite.last_frame(); }
    double width() const { return sprite.width() * std::abs(scale_x); }
    double height() const { return sprite.height() * std::abs(scale_y); }
    Look look() const { return {scale_x, scale_y, angle, colour, alpha}; }
    void draw_self() const { draw_sprite(sprite, frame, position(), look()); }

    // Mask

    Sprite mask;               // Takes the clicks in place of `sprite`.
    std::optional<Rect> area;  // A plain rectangle from the origin, in place of both.

    // The bounding box of the mask, in the room.
    Rect box() const;
    bool covers(Point in_room) const;
    bool under_pointer() const;
    // The gap between the two boxes.
    double distance_to(const Instance& other) const { return gap(box(), other.box()); }

private:
    friend class World;
    enum class State { active, inactive, removed };

    void move();
    void advance_on_path();
    void animate();

    const Type* type_ = nullptr;
    std::uint64_t id_ = 0;
    State state_ = State::active;
    bool hovered_ = false;
    unsigned armed_ = 0;
    std::array<std::int64_t, timer_count> due_{};
    std::optional<Path> path_;
    PathEnd path_end_ = PathEnd::stop;
};

// Null when that instance is removed or deactivated.
Instance* find_instance(std::uint64_t id);

// The way to hold on to an instance beyond the current frame.
template <class T = Instance>
class Handle {
public:
    Handle() = default;
    Handle(const T& instance) : id_(instance.id()) {}

    T* get() const { return static_cast<T*>(find_instance(id_)); }
    explicit operator bool() const { return find_instance(id_) != nullptr; }

private:
    std::uint64_t id_ = 0;
};

}  // namespace vael
