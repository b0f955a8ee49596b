#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ShippedInput.h"
#include "board/generator/DailyPuzzles.h"
#include "board/level/CellPattern.h"
#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"

namespace {

using Engine::CivilDate;
using Game::DailyPuzzles;

std::string TextOf(const Game::GeneratedLevel& g) {
    return Game::LevelFile::Write(Game::LevelFile::ToRecords(g.level.pieces));
}

CivilDate Plus(const CivilDate& date, int days) {
    return CivilDate::FromDaysSince2000(date.DaysSince2000() + days);
}

class ShippedDaily : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        daily_ =
            new DailyPuzzles(Testing::ShippedInput::Settings(), Testing::ShippedInput::Pictures());
    }
    static void TearDownTestSuite() {
        delete daily_;
        daily_ = nullptr;
    }
    static const DailyPuzzles& daily() { return *daily_; }

private:
    static inline DailyPuzzles* daily_ = nullptr;
};

TEST_F(ShippedDaily, AWeekGivesSevenBoardsWithOneFillingEachEasiestOnMonday) {
    const CivilDate monday{2026, 12, 21};
    ASSERT_EQ(monday.Weekday(), 0);
    std::set<std::vector<Game::GridCell>> boards;
    std::vector<int> pieces;
    for (int day = 0; day < 7; ++day) {
        const CivilDate date = Plus(monday, day);
        SCOPED_TRACE(date.Iso());
        const std::optional<Game::GeneratedLevel> made = daily().Make(date);
        ASSERT_TRUE(made);
        const Game::LevelReport report = Game::LevelCheck::Check(made->level);
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.problems);
        EXPECT_EQ(report.fillings, 1);
        // The board is the day's picture of the library.
        EXPECT_EQ(daily().pictures().Find(made->level.boardCells), daily().PictureOf(date));
        boards.insert(Game::CellPattern::Normalize(made->level.boardCells));
        pieces.push_back(made->level.RealCount());
    }
    EXPECT_EQ(boards.size(), 7u);
    EXPECT_LT(pieces.front(), pieces.back());
    EXPECT_LE(*std::max_element(pieces.begin(), pieces.begin() + 3), pieces.back());
}

TEST_F(ShippedDaily, APuzzleIsTheSameEachTimeItsDateIsMadeAndOthersDiffer) {
    const CivilDate date{2026, 12, 22};
    const std::optional<Game::GeneratedLevel> first = daily().Make(date);
    const DailyPuzzles another(daily().settings(), daily().pictures());
    const std::optional<Game::GeneratedLevel> second = another.Make(date);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(TextOf(*first), TextOf(*second));
    const std::optional<Game::GeneratedLevel> nextWeek = daily().Make(Plus(date, 7));
    ASSERT_TRUE(nextWeek);
    EXPECT_NE(TextOf(*nextWeek), TextOf(*first));
}

TEST_F(ShippedDaily, NoPictureComesBackWithinThirtyDaysOverTwoYears) {
    const int gap = daily().settings().daily.pictureGap;
    ASSERT_EQ(gap, 30);
    std::map<int, std::int64_t> lastShown;
    const CivilDate first{2026, 1, 1};
    for (int day = 0; day < 730; ++day) {
        const CivilDate date = Plus(first, day);
        const int picture = daily().PictureOf(date);
        ASSERT_GE(picture, 0) << date.Iso();
        const auto it = lastShown.find(picture);
        if (it != lastShown.end()) {
            ASSERT_GE(date.DaysSince2000() - it->second, gap) << date.Iso();
        }
        lastShown[picture] = date.DaysSince2000();
    }
    // Most of the library takes its turn.
    EXPECT_GT(lastShown.size(), daily().pictures().pictures().size() * 3 / 4);
}

TEST_F(ShippedDaily, ThereIsNoPuzzleBeforeTheFirstDate) {
    EXPECT_EQ(daily().PictureOf(Plus(DailyPuzzles::kFirstDate, -1)), -1);
    EXPECT_FALSE(daily().Make(Plus(DailyPuzzles::kFirstDate, -1)));
    EXPECT_TRUE(daily().Make(DailyPuzzles::kFirstDate));
}

}  // namespace
