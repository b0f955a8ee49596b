/*
 * Checks that a vibration without a device is harmless, and that an attached device receives
 * requests limited in strength and length, with empty ones and those made while paused left out.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "engine/input/HapticService.h"
#include "engine/input/Haptics.h"
#include "support/RecordingHaptics.h"
#include "support/TestRuntime.h"

namespace {

using Call = Testing::RecordingHaptics::Call;

TEST(Haptics, WithoutADeviceAVibrationDoesNothing) {
    Testing::TestRuntime rt;
    EXPECT_FALSE(Engine::Haptics::HasDevice());
    Engine::Haptics::Vibrate(0.05f, 1.0f);
}

TEST(Haptics, TheDeviceGetsEachVibrationWithinItsBoundsAndNoneInTheBackground) {
    Testing::TestRuntime rt;
    const auto calls = Testing::RecordingHaptics::Attach();
    EXPECT_TRUE(Engine::Haptics::HasDevice());
    Engine::Haptics::Vibrate(0.02f, 0.5f);
    Engine::Haptics::Vibrate(5.0f, 2.0f);
    for (const auto& [seconds, strength] : {std::pair{0.0f, 1.0f},
                                            {0.1f, 0.0f},
                                            {-1.0f, 1.0f},
                                            {0.1f, std::numeric_limits<float>::quiet_NaN()}}) {
        Engine::Haptics::Vibrate(seconds, strength);
    }
    // Entries are strength, then milliseconds: 0.02 s becomes 20, while 5 s at strength 2 is cut
    // to 1000 at strength 1. The four zero, negative or NaN requests leave no entry.
    EXPECT_EQ(*calls, (Testing::RecordingHaptics::Calls{{0.5f, 20}, {1.0f, 1000}}));
    rt.runtime().SetApplicationPaused(true);
    Engine::Haptics::Vibrate(0.02f, 0.5f);
    EXPECT_EQ(calls->size(), 2u) << "nothing in the background";
    rt.runtime().SetApplicationPaused(false);
    Engine::Haptics::Vibrate(0.02f, 0.5f);
    // Only the new request is added; the one made while paused is not replayed.
    EXPECT_EQ(calls->size(), 3u);
}

}  // namespace
