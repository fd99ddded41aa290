#pragma once

#include <algorithm>
#include <cmath>
#include <compare>
#include <numbers>
#include <type_traits>

namespace vael {

// A number that compares within a millionth, so that ten steps of 0.1 reach 1. Use it for whatever
// creeps toward a bound.
class Real {
public:
    static constexpr double tolerance = 0.000001;

    constexpr Real(double value = 0) : value_(value) {}
    constexpr operator double() const { return value_; }

    constexpr Real& operator+=(double other) { return *this = value_ + other; }
    constexpr Real& operator-=(double other) { return *this = value_ - other; }
    constexpr Real& operator*=(double other) { return *this = value_ * other; }

    template <class Number>
    requires std::is_arithmetic_v<Number> || std::is_same_v<Number, Real>
    constexpr std::weak_ordering operator<=>(Number other) const {
        const double difference = value_ - static_cast<double>(other);
        if (difference < -tolerance) return std::weak_ordering::less;
        return difference > tolerance ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }
    template <class Number>
    requires std::is_arithmetic_v<Number> || std::is_same_v<Number, Real>
    constexpr bool operator==(Number other) const { return std::is_eq(operator<=>(other)); }

    // Rounded down, but 2.9999999 is 3.
    int floor() const { return static_cast<int>(std::floor(value_ + tolerance)); }
    int ceil() const { return static_cast<int>(std::ceil(value_ - tolerance)); }

private:
    double value_;
};

// A place or an offset in game pixels; y grows downward.
struct Point {
    double x = 0;
    double y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr bool operator==(Point a, Point b) { return Real{a.x} == b.x && Real{a.y} == b.y; }
};

// Holds its left and top edges but not its right and bottom ones.
struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    constexpr double right() const { return left + width; }
    constexpr double bottom() const { return top + height; }
    constexpr Point corner() const { return {left, top}; }
    constexpr Point centre() const { return {left + width / 2, top + height / 2}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr Rect moved(Point by) const { return {left + by.x, top + by.y, width, height}; }
    constexpr bool contains(Point p) const {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    constexpr bool overlaps(const Rect& other) const {
        return std::max(left, other.left) < std::min(right(), other.right()) &&
               std::max(top, other.top) < std::min(bottom(), other.bottom());
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// What the player sees, whatever the size of the window.
inline constexpr Rect screen{0, 0, 854, 480};
inline constexpr int frames_per_second = 30;

inline double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The shortest way from one rectangle to the other: 0 when they touch.
inline double gap(const Rect& a, const Rect& b) {
    return std::hypot(std::max({0.0, a.left - b.right(), b.left - a.right()}),
                      std::max({0.0, a.top - b.bottom(), b.top - a.bottom()}));
}

// Headings and angles are degrees counterclockwise: 0 is right and 90 is up.
inline double heading(Point from, Point to) {
    const double degrees = std::atan2(from.y - to.y, to.x - from.x) / std::numbers::pi * 180;
    return degrees < 0 ? degrees + 360 : degrees;
}

inline Point rotated(Point p, double degrees) {
    if (degrees == 0) return p;
    const double radians = degrees * std::numbers::pi / 180;
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    return {p.x * cosine + p.y * sine, p.y * cosine - p.x * sine};
}

}  // namespace vael
