#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/generator/GeneratorSettings.h"
#include "board/generator/PictureLibrary.h"
#include "levels/LevelText.h"
#include "levels/PieceColours.h"

namespace Game {

// What the commands of facets-levels read and write. Each reader prints its problems to the
// standard error as "error: …" lines, naming the file.
class ToolInput {
public:
    ToolInput() = delete;

    static bool ReadFile(const std::filesystem::path& path, std::string& text);
    // Writes only when the text differs, so that unchanged files keep their times.
    static bool WriteIfChanged(const std::filesystem::path& path, const std::string& text);

    static bool LoadSettings(const std::string& path, GeneratorSettings& settings);
    // The settings' picture library; ok is false when it cannot be read or has a problem (the
    // pictures read are still given, for a designer to look at).
    static PictureLibrary LoadPictures(const std::string& settingsPath,
                                       const GeneratorSettings& settings, bool& ok);
    static std::optional<PieceColours> LoadColours(const std::string& settingsPath,
                                                   const GeneratorSettings& settings);
    // The level files of a folder or bundle; false when there are none.
    static bool ReadLevels(const std::string& path, std::vector<LevelText>& levels);
};

}  // namespace Game
