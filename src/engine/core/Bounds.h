#pragma once

#include <algorithm>

#include "engine/core/Vector3.h"

namespace Engine {

// An axis-aligned box in world space, given by its centre and half-size. Renderers and colliders
// report their drawn or solid extent as one.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(Vector3 lo, Vector3 hi) {
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    // The boundary counts as inside.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }

    // Grows the box to hold other as well.
    void Encapsulate(const Bounds& other) {
        const Vector3 lo = min();
        const Vector3 hi = max();
        const Vector3 olo = other.min();
        const Vector3 ohi = other.max();
        *this = FromMinMax({std::min(lo.x, olo.x), std::min(lo.y, olo.y), std::min(lo.z, olo.z)},
                           {std::max(hi.x, ohi.x), std::max(hi.y, ohi.y), std::max(hi.z, ohi.z)});
    }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
