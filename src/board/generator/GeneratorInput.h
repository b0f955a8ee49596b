#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/generator/GeneratorSettings.h"
#include "board/generator/PictureLibrary.h"

namespace Game {

// The generator's two inputs read from their texts, the same way wherever they come from (the
// content folder for the tools, the bundle "levelgen" for the game): the settings
// (generator.json) and the picture library they name. Each reader appends one problem per line
// to problems, naming the file, and bounds the text before it reads it.
class GeneratorInput {
public:
    GeneratorInput() = delete;

    // A settings file is a page of numbers; anything far larger is not one.
    static constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

    // False, with the problems, when the text is no settings record or its values are out of
    // their ranges; settings then keeps what it held.
    static bool ReadSettings(std::string_view text, const std::string& file,
                             GeneratorSettings& settings, std::vector<std::string>& problems);
    // The library, with a problem per broken picture (the pictures read are still given, for a
    // designer to look at).
    static PictureLibrary ReadPictures(std::string_view text, const std::string& file,
                                       const GeneratorSettings& settings,
                                       std::vector<std::string>& problems);
};

}  // namespace Game
