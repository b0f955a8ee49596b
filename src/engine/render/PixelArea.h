#pragma once

#include <algorithm>

namespace Engine {

// A rectangle of a canvas's pixels, from (x0, y0) up to but not including (x1, y1), counted
// from the top-left corner as the rows are stored. Empty when it has no pixel.
struct PixelArea {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool Intersects(const PixelArea& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    // Whether every pixel of o lies inside this one (an empty o does).
    bool Contains(const PixelArea& o) const {
        return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    // The smallest area holding both.
    PixelArea United(const PixelArea& o) const {
        if (empty()) {
            return o;
        }
        if (o.empty()) {
            return *this;
        }
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool operator==(const PixelArea& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
};

}  // namespace Engine
