#pragma once

#include <string>

namespace Testing {

// Art for tests that load content: where the picture does not matter, only its size.
class StandInArt {
public:
    StandInArt() = delete;

    // The bytes of an opaque white PNG of that size, made once per size.
    static const std::string& WhitePng(int width, int height);
};

}  // namespace Testing
