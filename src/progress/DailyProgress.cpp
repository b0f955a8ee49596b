#include "progress/DailyProgress.h"

#include "engine/core/Log.h"
#include "progress/DailyRecord.h"
#include "progress/TimeTools.h"

namespace Game {

DailyProgress::DailyProgress(std::string path)
    : file_(std::move(path), {"The daily record", "a new daily record was started",
                              "daily puzzles won will not be kept",
                              "the daily puzzles are played on a new record that is not kept"}) {}

void DailyProgress::Load(int today) {
    // The folder is the save file's, made and reported by it. A new record is written with
    // its first win: until then there is nothing to keep.
    const SaveFile::ReadResult read = file_.Read();
    bool save = false;
    data_ = DailyData{};
    if (read.status == SaveFile::ReadResult::Status::Failed) {
        // It may be perfectly good: it stays for the next start to read again.
        file_.KeepUnread(read.problem);
    } else if (read.status != SaveFile::ReadResult::Status::Missing) {
        DailyRecord::Result record;
        if (read.status == SaveFile::ReadResult::Status::Text) {
            record = DailyRecord::Read(read.text);
        } else {
            record.problem = read.problem;
        }
        if (!record.data) {
            file_.SetAside(record.problem);
            save = true;
        } else {
            data_ = *record.data;
            for (const DailyRecord::Mend& mend : record.mends) {
                Engine::Log::Warning("The daily record \"" + file_.path() + "\": " + mend.field +
                                     " " + mend.what);
            }
            if (!record.mends.empty()) {
                file_.KeepOriginal();
                save = true;
            }
        }
    }
    if (data_.since == 0 && TimeTools::IsRecordDay(today)) {
        data_.since = today;
        save = save || read.status != SaveFile::ReadResult::Status::Missing;
    }
    if (data_.streak > 0 && StreakOn(today) == 0) {
        data_.streak = 0;
        save = true;
    }
    if (save) {
        Save();
    }
}

bool DailyProgress::Save() {
    return file_.Write(DailyRecord::Write(data_));
}

bool DailyProgress::CanPlay(int day, int today) {
    return TimeTools::IsRecordDay(day) && day == today;
}

bool DailyProgress::IsSunday(int day) {
    // Day 1, 2000-01-01, was a Saturday.
    return TimeTools::IsRecordDay(day) && day % 7 == 2;
}

int DailyProgress::CoinsFor(int day) {
    return IsSunday(day) ? kSundayCoins : kCoins;
}

DailyProgress::DayState DailyProgress::StateOf(int day, int today) const {
    if (day < 1) {
        return DayState::Before;
    }
    if (data_.won.count(day) > 0) {
        return DayState::Won;
    }
    if (day == today) {
        return DayState::Today;
    }
    if (day > today) {
        return DayState::Coming;
    }
    return data_.since > 0 && day >= data_.since ? DayState::Missed : DayState::Before;
}

int DailyProgress::StreakOn(int today) const {
    // Yesterday's win keeps the streak going until today is over; a clock set back shows it
    // as it was.
    return data_.streakEnd >= today - 1 ? data_.streak : 0;
}

DailyProgress::Win DailyProgress::RecordWin(int day, int today) {
    Win win;
    win.streak = StreakOn(today);
    const int latest = data_.won.empty() ? 0 : *data_.won.rbegin();
    if (!TimeTools::IsRecordDay(day) || day > today || day < today - 1 ||
        data_.won.count(day) > 0 || day < latest) {
        return win;
    }
    data_.won.insert(day);
    data_.streak = data_.streak > 0 && data_.streakEnd == day - 1 ? data_.streak + 1 : 1;
    data_.streakEnd = day;
    win.counted = true;
    win.coins = CoinsFor(day);
    win.streak = data_.streak;
    return win;
}

}  // namespace Game
