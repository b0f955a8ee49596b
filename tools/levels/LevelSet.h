#pragma once

#include <string>
#include <vector>

#include "levels/LevelText.h"

namespace Game {

// The level files of a folder or of a level bundle (a zip archive): every entry whose name,
// without folder and extension, is level_N. Sorted by N.
class LevelSet {
public:
    LevelSet() = delete;

    static bool Read(const std::string& path, std::vector<LevelText>& levels, std::string& error);
    // The level number of an asset name such as "level_12"; 0 for other names.
    static int NumberOf(const std::string& assetName);
    // The asset name of a file or entry path: the file name without folder and extension.
    static std::string AssetNameOf(const std::string& path);
};

}  // namespace Game
