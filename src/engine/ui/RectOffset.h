/*
 * Holds whole-number padding for four sides, zero by default, and registers them as named fields.
 */
#pragma once

#include "engine/core/RecordBuilder.h"

namespace Engine {

// Padding inside a rectangle, in UI units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    // The padding's whole share of the width: left 4 and right 6 give 10.
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }

    static void Reflect(RecordBuilder<RectOffset>& r) {
        r.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

}  // namespace Engine
