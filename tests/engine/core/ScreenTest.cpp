/*
 * Checks the static Screen state: the density that turns dp into pixels, the safe area worked out
 * from the size and two sets of insets, and the version counter that goes up with a change. This
 * state outlives a test, so the tests end by putting back what they altered. For the same reason
 * the counter is compared with a value read beforehand, not with a fixed number.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Screen.h"

namespace {

using Engine::Screen;

TEST(Screen, DensityTurnsDensityIndependentPixelsIntoScreenPixelsAndRefusesNonsense) {
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi);
    EXPECT_FLOAT_EQ(Screen::DpToPixels(8.0f), 16.0f);
    for (float bad : {0.0f, -160.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        Screen::SetDpi(bad);
        EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi) << bad;
    }
    // 480 / 160 = 3, so 8 dp become 24 pixels; the 16 pixels above put the default density at 320
    // by the same rule.
    Screen::SetDpi(480.0f);
    EXPECT_FLOAT_EQ(Screen::DpToPixels(8.0f), 24.0f);
    Screen::SetDpi(Screen::kDefaultDpi);
}

TEST(Screen, TheSafeAreaIsTheScreenLessItsInsetsAndEveryChangeIsCounted) {
    const std::uint64_t start = Screen::version();
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 0, 1080, 2400)) << "no insets: the whole screen";
    Screen::SetSafeAreaInsets({96, 48, 0, 0});
    // The insets come as top, bottom, left, right: y is the bottom inset 48, and the height is
    // 2400 - 96 - 48 = 2256.
    EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 48, 1080, 2256)) << "from the bottom-left";
    Screen::SetSafeAreaInsets({96, 48, 0, 0});
    Screen::SetSize(1080, 2400);
    // Only the first SetSize and the first SetSafeAreaInsets count. That holds only if the screen
    // starts at another size and without insets.
    EXPECT_EQ(Screen::version(), start + 2) << "only changes count";
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::width(), 1080) << "a size below 1 is refused";

    // Insets that would cover the screen leave a pixel; negative ones count as none.
    Screen::SetSafeAreaInsets({3000, 3000, -5, 2000});
    const Engine::Rect cut = Screen::safeArea();
    EXPECT_EQ(cut.height, 1.0f);
    EXPECT_EQ(cut.x, 0.0f);
    // The right inset of 2000 is cut to 1079, which leaves one pixel of the 1080.
    EXPECT_EQ(cut.width, 1080.0f - 1079.0f);
    EXPECT_EQ(Screen::safeAreaInsets().left, 0);

    Screen::SetSafeAreaInsets({});
    Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
}

TEST(Screen, TheSystemsInsetsAndTheWindowsOwnBothHoldAndNeitherOverwritesTheOther) {
    Screen::SetSize(1170, 2532);
    // A browser page reports a notch and a home indicator; the window, not full screen,
    // works out no insets of its own whenever it follows a resize.
    Screen::SetSystemInsets({141, 102, 0, 0});
    const std::uint64_t before = Screen::version();
    Screen::SetSafeAreaInsets({});
    EXPECT_EQ(Screen::version(), before) << "the window's insets did not change";
    EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 102, 1170, 2532 - 141 - 102));

    struct Case {
        const char* what;
        Screen::Insets window;
        Screen::Insets system;
        Screen::Insets combined;
    };
    const Case cases[] = {
        {"the larger on each edge", {96, 48, 0, 30}, {141, 20, 10, 0}, {141, 48, 10, 30}},
        {"a rotation moves the notch to a side", {}, {0, 63, 141, 141}, {0, 63, 141, 141}},
        {"negative system insets count as none", {5, 0, 0, 0}, {-40, -1, -2, -3}, {5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t at = Screen::version();
        Screen::SetSafeAreaInsets(c.window);
        Screen::SetSystemInsets(c.system);
        EXPECT_EQ(Screen::safeAreaInsets(), c.combined);
        // Each case must differ from the state before it in at least one source; a case repeating
        // its predecessor would leave the counter still and fail here.
        EXPECT_GT(Screen::version(), at) << "a change of either source is counted";
        const Engine::Rect area = Screen::safeArea();
        EXPECT_EQ(area.x, static_cast<float>(c.combined.left));
        EXPECT_EQ(area.y, static_cast<float>(c.combined.bottom));
        EXPECT_EQ(area.width, static_cast<float>(1170 - c.combined.left - c.combined.right));
    }

    Screen::SetSafeAreaInsets({});
    Screen::SetSystemInsets({});
    Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
}

}  // namespace
