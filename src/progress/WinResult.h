#pragma once

namespace Game {

// What winning a level changed in the player record, for the win popup to show.
struct WinResult {
    // The furthest level reached was won: the level reached went up and coins came in.
    bool levelUp = false;
    // Coins granted by the win.
    int coins = 0;
    // The level reached after the win.
    int level = 0;
    // A win of the daily puzzle, and the streak of days won after it.
    bool daily = false;
    int streak = 0;
};

}  // namespace Game
