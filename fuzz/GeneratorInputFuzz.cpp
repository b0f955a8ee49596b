// Any text read as the level generator's settings and as its picture library: read, or refused
// with its problems, within the readers' bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/generator/GeneratorInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    Game::GeneratorSettings settings;
    Game::GeneratorInput::ReadSettings(text, "generator.json", settings, problems);
    problems.clear();
    const Game::PictureLibrary library =
        Game::GeneratorInput::ReadPictures(text, "pictures.txt", settings, problems);
    // A library read without a problem holds only pictures the generator can use: cells, within
    // the board area. One with problems keeps its pictures for a designer to look at.
    if (problems.empty()) {
        for (const Game::Picture& picture : library.pictures()) {
            if (picture.cells.empty() ||
                static_cast<int>(picture.cells.size()) > settings.maxCells) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
