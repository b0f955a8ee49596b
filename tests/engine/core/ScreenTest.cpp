/*
 * Checks the screen's density, size and safe area. All of it is static state, so each test puts
 * the defaults back at its end.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Screen.h"

namespace {

using Engine::Screen;

TEST(Screen, DensityTurnsDensityIndependentPixelsIntoScreenPixelsAndRefusesNonsense) {
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi);
    // Pixels are dp x dpi / 160, so 8 dp at 480 dpi, further down, is 24 pixels.
    EXPECT_FLOAT_EQ(Screen::DpToPixels(8.0f), 16.0f);
    for (float bad : {0.0f, -160.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        Screen::SetDpi(bad);
        EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi) << bad;
    }
    Screen::SetDpi(480.0f);
    EXPECT_FLOAT_EQ(Screen::DpToPixels(8.0f), 24.0f);
    Screen::SetDpi(Screen::kDefaultDpi);
}

TEST(Screen, TheSafeAreaIsTheScreenLessItsInsetsAndEveryChangeIsCounted) {
    const std::uint64_t start = Screen::version();
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 0, 1080, 2400)) << "no insets: the whole screen";
    Screen::SetSafeAreaInsets({96, 48, 0, 0});
    // The insets are given as top, bottom, left, right: the height is 2400 - 96 - 48 = 2256, and y
    // starts at the bottom inset, 48.
    EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 48, 1080, 2256)) << "from the bottom-left";
    Screen::SetSafeAreaInsets({96, 48, 0, 0});
    Screen::SetSize(1080, 2400);
    // The first size and the first insets count; repeating both adds nothing.
    EXPECT_EQ(Screen::version(), start + 2) << "only changes count";
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::width(), 1080) << "a size below 1 is refused";

    // Insets that would cover the screen leave a pixel; negative ones count as none.
    Screen::SetSafeAreaInsets({3000, 3000, -5, 2000});
    const Engine::Rect cut = Screen::safeArea();
    EXPECT_EQ(cut.height, 1.0f);
    EXPECT_EQ(cut.x, 0.0f);
    EXPECT_EQ(cut.width, 1080.0f - 1079.0f);
    EXPECT_EQ(Screen::safeAreaInsets().left, 0);

    Screen::SetSafeAreaInsets({});
    Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
}

}  // namespace
