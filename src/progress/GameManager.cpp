#include "progress/GameManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/audio/AudioManager.h"
#include "progress/SaveRecord.h"
#include "progress/TimeTools.h"

namespace Game {
ENGINE_DEFINE_COMPONENT(GameManager)

GameData& GameManager::GD() {
    return const_cast<GameData&>(std::as_const(*this).GD());
}

const GameData& GameManager::GD() const {
    if (!gd_) {
        throw std::logic_error("The player record was used before it was loaded");
    }
    return *gd_;
}

std::string GameManager::GetPath() {
    return Engine::Application::persistentDataPath() + "/gd.json";
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused && IsLoaded()) {
        Save();
    }
}

bool GameManager::Save() {
    if (saveFile_.Write(Engine::Record::ToJson(GD()))) {
        return true;
    }
    // A file kept as it is was told about when it was kept.
    if (saveFile_.writable()) {
        Notify(NoticeForSaveError(saveFile_.lastError()));
    }
    return false;
}

void GameManager::Notify(StorageNotice notice) {
    if (noticed_.insert(notice).second) {
        notices_.push_back(notice);
    }
}

std::optional<StorageNotice> GameManager::TakeStorageNotice() {
    if (notices_.empty()) {
        return std::nullopt;
    }
    const StorageNotice notice = notices_.front();
    notices_.erase(notices_.begin());
    return notice;
}

void GameManager::AddCoins(int coinNum) {
    GameData& gd = GD();
    // A balance that ran over the 32-bit range would wrap to its opposite.
    const long long sum = static_cast<long long>(gd.Coin) + coinNum;
    gd.Coin = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

WinResult GameManager::RecordWin() {
    GameData& gd = GD();
    if (CurrentLevel != gd.Level) {
        return {false, 0, gd.Level};
    }
    gd.Level += 1;
    AddCoins(kWinCoins);
    Save();
    return {true, kWinCoins, gd.Level};
}

bool GameManager::IsComplete() const {
    return MaxLevel < GD().Level;
}

bool GameManager::IsHardLevel(int lv) {
    return lv % 10 == 0;
}

bool GameManager::CheckTodayDays() {
    GameData& gd = GD();
    const int d = TimeTools::GetDateDays();
    bool result = false;
    if (!TimeTools::IsRecordDay(d)) {
        // No day the record can be dated with: nothing changes.
    } else if (gd.LoginDate > d) {
        // Dated later than today: the clock was ahead and is right again (or was put back).
        // The calendar moves to today with its progress, as if its last start had been today:
        // a sign-in made then stays made until tomorrow, one that was due is due today.
        const int signedAhead = std::clamp(gd.SignInDays - gd.LoginDate, 0, 1);
        gd.LoginDate = d;
        gd.SignInDays = d + signedAhead;
        result = true;
    } else if (gd.LoginDate < d) {
        // A skipped day, a new record or a full calendar starts a new seven-day calendar, and so
        // does a missed day: yesterday's start offered a sign-in that was not made, so today's
        // is not the one due next (SignInDays stayed behind today).
        if (d - gd.LoginDate != 1 || gd.SignInProgress >= 7 || gd.SignInDays != d) {
            gd.SignInProgress = 0;
            gd.SignInDays = d;
        }
        gd.LoginDate = d;
        result = true;
    }
    Engine::Log::Info("Today:" + std::to_string(gd.LoginDate));
    Engine::Log::Info("SignInProgress:" + std::to_string(gd.SignInProgress));
    return result;
}

bool GameManager::CheckTodayCanSignIn() const {
    return GD().SignInDays == GD().LoginDate;
}

void GameManager::SignInToday() {
    GameData& gd = GD();
    if (gd.LoginDate == 0 && TimeTools::IsRecordDay(startDay_)) {
        // A new record's calendar carries no day: the first start does not run the day check.
        // Its first sign-in dates it to that start's day, so that a second start on the same
        // day finds it signed instead of taking the undated record for a skipped day.
        gd.LoginDate = startDay_;
        gd.SignInDays = startDay_;
    }
    gd.SignInDays += 1;
    gd.SignInProgress += 1;
    Save();
}

bool GameManager::CheckVideoTime() {
    GameData& gd = GD();
    const int now = TimeTools::GetDateSeconds();
    if (now < 0 || gd.VideoTime <= now) {
        return false;
    }
    gd.VideoTime = now;
    return true;
}

void GameManager::Start() {
    StartCoroutine(Load());
}

std::optional<GameData> GameManager::ReadRecord(const SaveFile::ReadResult& read, bool& mended) {
    mended = false;
    SaveRecord::Result record;
    if (read.status == SaveFile::ReadResult::Status::Text) {
        record = SaveRecord::Read(read.text);
    } else {
        record.problem = read.problem;
    }
    if (read.status == SaveFile::ReadResult::Status::Failed) {
        // The system could not read the file; it may be perfectly good.
        saveFile_.KeepUnread(read.problem);
        Notify(StorageNotice::NotLoaded);
        return std::nullopt;
    }
    if (!record.data) {
        saveFile_.SetAside(record.problem);
        if (!saveFile_.writable()) {
            Notify(StorageNotice::NotLoaded);
        }
        return std::nullopt;
    }
    for (const SaveRecord::Mend& mend : record.mends) {
        const std::string line =
            "The save file \"" + saveFile_.path() + "\": " + mend.field + " " + mend.what;
        if (mend.mistyped) {
            Engine::Log::Error(line);
        } else {
            Engine::Log::Warning(line);
        }
    }
    // A value of the wrong type may be a sign of worse: the file as it was is kept.
    if (record.HasMistypedField()) {
        saveFile_.KeepOriginal();
        if (!saveFile_.writable()) {
            Notify(StorageNotice::NotLoaded);
        }
    }
    mended = !record.mends.empty();
    return record.data;
}

Engine::Routine GameManager::Load() {
    saveFile_.MakeFolder();
    const SaveFile::ReadResult read = saveFile_.Read();
    std::optional<GameData> loaded;
    bool mended = false;
    if (read.status != SaveFile::ReadResult::Status::Missing) {
        co_await Engine::WaitForNextFrame{};
        loaded = ReadRecord(read, mended);
    }
    bool save = true;
    startDay_ = TimeTools::GetDateDays();
    if (loaded) {
        gd_ = *loaded;
        const bool dayChanged = CheckTodayDays();
        const bool videoChanged = CheckVideoTime();
        save = dayChanged || videoChanged || mended;
    } else {
        // The day check is not run for a new record: both day fields stay 0, so today's
        // sign-in is offered.
        gd_ = GameData{};
    }
    if (IsTestMode) {
        gd_->Level = MaxLevel;
    }
    if (save) {
        Save();
    }
    TOOLS::AudioManager::GetInstance()->SetMusicVolume(gd_->MusicEnable ? 1.0f : 0.0f);
    TOOLS::AudioManager::GetInstance()->SetSoundVolume(gd_->SoundEnable ? 1.0f : 0.0f);
}

}  // namespace Game
