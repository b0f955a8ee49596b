#include <gtest/gtest.h>

#include "engine/backend/Letterbox.h"

namespace {

using Engine::Letterbox;
using Engine::Rect;
using Engine::Vector2;

TEST(Letterbox, KeepsTheDesignAspectInAnyWindow) {
    struct Case {
        int w, h;
        Rect area;
    };
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},     // exact
        {360, 640, {0, 0, 360, 640}},       // smaller, same shape
        {1000, 1280, {140, 0, 720, 1280}},  // too wide: bars left and right
        {720, 1600, {0, 160, 720, 1280}},   // too tall: bars above and below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Letterbox(c.w, c.h, 720, 1280).area(), c.area) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsWindowPointsToDesignPixelsFromTheBottomLeft) {
    const Letterbox box(1000, 640, 720, 1280);  // screen 360 x 640 at x 320
    EXPECT_EQ(box.ToScreen({320, 0}, true), (Vector2{0, 1280}));
    EXPECT_EQ(box.ToScreen({680, 640}, true), (Vector2{720, 0}));
    EXPECT_EQ(box.ToScreen({500, 320}, true), (Vector2{360, 640}));
    EXPECT_FALSE(box.ToScreen({100, 320}, true)) << "on a bar";
    EXPECT_EQ(box.ToScreen({100, 320}, false), (Vector2{-440, 640}));
}

}  // namespace
