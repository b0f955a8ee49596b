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
    Screen::SetDpi(480.0f);
    EXPECT_FLOAT_EQ(Screen::DpToPixels(8.0f), 24.0f);
    Screen::SetDpi(Screen::kDefaultDpi);
}

}  // namespace
