#include <gtest/gtest.h>

#include "engine/backend/WindowScreen.h"

namespace {

using Engine::Vector2;
using Engine::WindowScreen;

TEST(WindowScreen, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        Vector2 point, window, drawable, screen;
    };
    for (const Case& c : {
             // A window of 360 x 800 points drawn at 1080 x 2400 pixels (a high-DPI display).
             Case{{0, 0}, {360, 800}, {1080, 2400}, {0, 2400}},
             Case{{360, 800}, {360, 800}, {1080, 2400}, {1080, 0}},
             Case{{120, 200}, {360, 800}, {1080, 2400}, {360, 1800}},
             // One point a pixel; nothing is letterboxed, the whole window is the screen.
             Case{{640, 100}, {1280, 720}, {1280, 720}, {640, 620}},
         }) {
        const Vector2 at = WindowScreen::ToScreen(c.point, c.window, c.drawable);
        EXPECT_FLOAT_EQ(at.x, c.screen.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(at.y, c.screen.y) << c.point.x << "," << c.point.y;
    }
}

}  // namespace
