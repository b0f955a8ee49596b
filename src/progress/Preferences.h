#pragma once

#include "engine/core/RecordBuilder.h"

namespace Game {

// The player's preferences that are not part of the player record: kept in a file of their own
// beside the save ("preferences.json"), so the save file's keys stay as they are. A
// default-made record is a new player's preferences.
struct Preferences {
    // A short vibration on a snap and a longer one on a win, where the device can vibrate.
    bool Vibration = true;
    // A small mark of its own on every cell of each piece colour, for players who cannot tell
    // the colours apart.
    bool ColourBlindMarks = false;

    static void Reflect(Engine::RecordBuilder<Preferences>& r) {
        r.Field("Vibration", &Preferences::Vibration)
            .Field("ColourBlindMarks", &Preferences::ColourBlindMarks);
    }
};

}  // namespace Game
