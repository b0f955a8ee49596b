#pragma once

#include <array>
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Game {

// How a level button shows its level.
enum class LevelState : std::int32_t {
    unlocked = 0,  // won: below the furthest level reached
    nowLv = 1,     // the furthest level reached, to be played next
    locking = 2,   // beyond it
};

}  // namespace Game

template <>
struct Engine::EnumNames<Game::LevelState> {
    static constexpr std::array<const char*, 3> names = {"unlocked", "nowLv", "locking"};
};
