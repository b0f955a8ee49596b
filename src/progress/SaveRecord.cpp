/*
 * Turns save text into a player record by one table of keys, members and ranges that FlatRecord
 * reads it against.
 */
#include "progress/SaveRecord.h"

#include <limits>

#include "progress/SaveFile.h"

namespace Game {

SaveRecord::Result SaveRecord::Read(std::string_view text) {
    // Built at the first call and shared by later ones. SignInDays may reach 1,000,001, one past
    // kMaxDay, as a sign-in can fall due the day after.
    static const FlatRecord::Fields<GameData> fields =
        FlatRecord::Fields<GameData>()
            .Number("Coin", &GameData::Coin, 0, kMaxCoin)
            .Flag("MusicEnable", &GameData::MusicEnable)
            .Flag("SoundEnable", &GameData::SoundEnable)
            .Number("Level", &GameData::Level, 1, kMaxLevel)
            .Number("LoginDate", &GameData::LoginDate, 0, kMaxDay)
            .Number("SignInDays", &GameData::SignInDays, 0, kMaxDay + 1)
            .Number("SignInProgress", &GameData::SignInProgress, 0, kDaysInCalendar)
            .Flag("HasAds", &GameData::HasAds)
            .Number("VideoTime", &GameData::VideoTime, 0, std::numeric_limits<int>::max());
    return fields.Read(text, SaveFile::kMaxBytes);
}

}  // namespace Game
