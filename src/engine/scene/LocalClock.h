#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The local wall clock, as seconds since 2000-01-01 00:00:00 local time (negative before it).
// It is set once (from the system clock by the executable, from --clock, or by a test) and then
// runs on with game time, so a headless run's calendar is as reproducible as its frames.
class LocalClock {
public:
    // Sets the clock to the given local time at the current game time.
    static void Set(double secondsSince2000);
    static double Now();

    // "2026-12-22T10:00:00" (also with a space, or without seconds) as seconds since 2000.
    static std::optional<double> ParseIso(std::string_view text);
    static std::string FormatIso(double secondsSince2000);
    static double FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
};

}  // namespace Engine
