#include <gtest/gtest.h>

#include "ScreensRun.h"
#include "board/LevelSource.h"
#include "board/level/LevelFile.h"
#include "progress/DailyRecord.h"

namespace {

using Testing::ScreensRun;

std::string TextOf(const std::optional<Game::Level>& level) {
    return level ? Game::LevelFile::Write(Game::LevelFile::ToRecords(level->pieces)) : "<none>";
}

// Levels made ahead on threads of their own, while frames run, are the levels made on the
// main thread when asked for.
TEST(LevelSourceThreads, LevelsMadeAheadWhileFramesRunAreTheLevelsMadeWhenAskedFor) {
    ScreensRun run;
    Game::LevelSource& source = Game::LevelSource::Current();
    const int day = *Game::DailyRecord::DayOf("2026-12-27");
    for (const int n : {201, 202, 250}) {
        source.MakeAhead(n);
    }
    source.MakeDailyDuringLoad(day);
    run.Step(5);
    std::vector<std::string> ahead;
    for (const int n : {201, 202, 250}) {
        ahead.push_back(TextOf(source.Numbered(n)));
    }
    const std::string dailyAhead = TextOf(source.Daily(day));
    // Taken levels are not kept: asked for again, they are made now.
    EXPECT_EQ(TextOf(source.Numbered(201)), ahead[0]);
    EXPECT_EQ(TextOf(source.Numbered(202)), ahead[1]);
    EXPECT_EQ(TextOf(source.Numbered(250)), ahead[2]);
    EXPECT_EQ(TextOf(source.Daily(day)), dailyAhead);
    EXPECT_NE(ahead[0], ahead[1]);
    // A level on its way when the run ends is waited for.
    source.MakeAhead(260);
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

}  // namespace
