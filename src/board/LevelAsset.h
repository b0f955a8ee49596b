#pragma once

#include <optional>

#include "board/level/Level.h"

namespace Game {

// Reads a level for the board: the text asset "level_{n}" of the bundle "level", taken from the
// asset store without caching it, read by the board's rules.
class LevelAsset {
public:
    LevelAsset() = delete;

    static constexpr const char* kBundle = "level";

    // The level; none when the asset store has no such asset (it reports that) or the reader
    // refuses the text: then one error line names the level, its first problem and that the
    // level is not built.
    static std::optional<Level> Load(int level);
};

}  // namespace Game
