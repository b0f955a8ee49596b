#pragma once

#include "engine/core/RecordBuilder.h"

namespace Game {

// The player's whole persistent state. A default-made record is a new player's record; the
// save file holds the fields by these names, in this order.
struct GameData {
    int Coin = 100;
    bool MusicEnable = true;
    bool SoundEnable = true;
    // The furthest level reached: the levels below it are won.
    int Level = 1;
    // Day number of the last start on which the day check moved on.
    int LoginDate = 0;
    // Day number on which the next sign-in is due; a sign-in is possible when it equals LoginDate.
    int SignInDays = 0;
    // Sign-ins made in the current seven-day calendar, 0 to 7.
    int SignInProgress = 0;
    bool HasAds = true;
    // Second number at which the level-select video reward was last taken.
    int VideoTime = 0;

    static void Reflect(Engine::RecordBuilder<GameData>& r) {
        r.Field("Coin", &GameData::Coin)
            .Field("MusicEnable", &GameData::MusicEnable)
            .Field("SoundEnable", &GameData::SoundEnable)
            .Field("Level", &GameData::Level)
            .Field("LoginDate", &GameData::LoginDate)
            .Field("SignInDays", &GameData::SignInDays)
            .Field("SignInProgress", &GameData::SignInProgress)
            .Field("HasAds", &GameData::HasAds)
            .Field("VideoTime", &GameData::VideoTime);
    }
};

}  // namespace Game
