/*
 * A plain value type whose operators work on each component and return new vectors; the compound
 * assignments and Distance are built on them.
 */
#pragma once

#include <cmath>

namespace Engine {

// A 2D point or direction in world, local or screen units.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares the components exactly, without a tolerance, so results of rounding arithmetic may
    // differ where they look equal.
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // From (1, 1) to (4, 5) the difference is (-3, -4) and the distance 5.
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

}  // namespace Engine
