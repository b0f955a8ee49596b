/*
 * Checks a clock that counts local time in seconds from the start of 2000: its text conversions
 * stand alone, while its running needs a stepped runtime.
 */
#include <gtest/gtest.h>

#include "engine/scene/LocalClock.h"
#include "support/TestRuntime.h"

namespace {

using Engine::LocalClock;

TEST(LocalClock, ParsesAndFormatsLocalTimesAsSecondsSince2000) {
    EXPECT_EQ(LocalClock::ParseIso("2000-01-01T00:00:00"), 0.0);
    EXPECT_EQ(LocalClock::ParseIso("2000-01-02 00:00"), 86400.0);
    EXPECT_EQ(LocalClock::ParseIso("1999-12-31T00:00:00"), -86400.0);
    EXPECT_EQ(LocalClock::ParseIso("2024-02-29"), LocalClock::FromCivil(2024, 2, 29));
    // Days and months that don't exist, hour 24, a zone suffix and empty text give no value
    // instead of rolling over.
    for (const char* bad : {"2026-02-30T10:00:00", "2026-13-01", "2026-12-22T24:00:00",
                            "2026-12-22T10:00:00Z", "tomorrow", ""}) {
        EXPECT_FALSE(LocalClock::ParseIso(bad)) << bad;
    }
    EXPECT_EQ(LocalClock::FormatIso(*LocalClock::ParseIso("2026-12-22T10:05:09")),
              "2026-12-22T10:05:09");
    EXPECT_EQ(LocalClock::FormatIso(-1.0), "1999-12-31T23:59:59");
}

TEST(LocalClock, RunsOnWithGameTimeFromWhereItWasSet) {
    Testing::TestRuntime rt;
    LocalClock::Set(1000.0);
    // 120 frames of 1/60 s are 2 s, so 1000 becomes 1002.
    rt.Step(120);
    EXPECT_NEAR(LocalClock::Now(), 1002.0, 1e-6);
    LocalClock::Set(0.0);
    EXPECT_NEAR(LocalClock::Now(), 0.0, 1e-9);
}

}  // namespace
