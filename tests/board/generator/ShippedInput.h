#pragma once

#include "board/generator/GeneratorSettings.h"
#include "board/generator/PictureLibrary.h"

namespace Testing {

// The generator's shipped inputs, read from content/levels as the tools and the game read them;
// a problem in them fails the test that asks.
class ShippedInput {
public:
    ShippedInput() = delete;

    static Game::GeneratorSettings Settings();
    static Game::PictureLibrary Pictures();
};

}  // namespace Testing
