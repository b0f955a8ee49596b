#pragma once

#include <string>
#include <string_view>

#include "board/level/Level.h"
#include "board/level/LevelLimits.h"
#include "board/level/LevelReport.h"

namespace Game {

// Checks a level as it would ship: it reads (parity, no repeated board cell), its pieces are
// connected and fit the tray, its board fits the board area, it has exactly one filling, and
// each decoy fits somewhere on the board without being a copy of a real piece.
class LevelCheck {
public:
    LevelCheck() = delete;

    static LevelReport Check(const std::string& name, std::string_view text,
                             const LevelLimits& limits = {});
    static LevelReport Check(const Level& level, const LevelLimits& limits = {});
};

}  // namespace Game
