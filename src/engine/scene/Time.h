#pragma once

#include <cstdint>

namespace Engine {

// Game time of the running engine: seconds since the run began, the length of the current
// frame, and the number of frames begun.
class Time {
public:
    static double time();
    static double deltaTime();
    static std::uint64_t frameCount();
};

}  // namespace Engine
