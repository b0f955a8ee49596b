/*
 * Holds three floats and does arithmetic on them part by part, with each binary operator returning
 * a new vector and the compound assignments built on those.
 */
#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// A 3D point or direction; the game is 2D, z orders nothing but is kept through transforms.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 does not become a Vector3 unasked; going through xy() and back loses
    // z.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    // Compares exactly and counts z: (1, 2, 0) and (1, 2, 3) differ.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 xy() const { return {x, y}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

}  // namespace Engine
