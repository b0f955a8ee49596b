#pragma once

#include <cstdint>

namespace Engine {

// Real time for a windowed run's frame loop, from SDL's high-resolution counter.
class FrameClock {
public:
    FrameClock();

    // Sleeps off what is left of the frame's budget and returns the seconds since the last
    // call (or since the clock was made).
    double WaitForNextFrame(double budgetSeconds);
    // Counts the next frame from now (after a time in which no frame ran).
    void Restart();

private:
    std::uint64_t frequency_;
    std::uint64_t last_;
};

}  // namespace Engine
