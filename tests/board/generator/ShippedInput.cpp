/*
 * Loads the generator's settings and pictures from the source tree for tests and turns reported
 * problems into failures of the running test. Pictures are read against the settings, so asking
 * for them reads both files.
 */
#include "ShippedInput.h"

#include <gtest/gtest.h>

#include "board/generator/GeneratorInput.h"
#include "support/Files.h"

namespace Testing {

Game::GeneratorSettings ShippedInput::Settings() {
    Game::GeneratorSettings settings;
    std::vector<std::string> problems;
    EXPECT_TRUE(Game::GeneratorInput::ReadSettings(Files::Source("content/levels/generator.json"),
                                                   "generator.json", settings, problems));
    // Comparing with an empty list prints the problems on failure. These checks are EXPECT because
    // ASSERT returns without a value, which a function with a result cannot do; after a failure
    // the caller still gets the object.
    EXPECT_EQ(problems, std::vector<std::string>{});
    return settings;
}

Game::PictureLibrary ShippedInput::Pictures() {
    std::vector<std::string> problems;
    Game::PictureLibrary library = Game::GeneratorInput::ReadPictures(
        Files::Source("content/levels/pictures.txt"), "pictures.txt", Settings(), problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    return library;
}

}  // namespace Testing
