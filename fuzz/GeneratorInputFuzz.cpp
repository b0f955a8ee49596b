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
    const Game::PictureLibrary library =
        Game::GeneratorInput::ReadPictures(text, "pictures.txt", settings, problems);
    for (const Game::Picture& picture : library.pictures()) {
        if (picture.cells.empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
