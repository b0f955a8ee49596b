/*
 * Makes puzzles for calendar dates from the shipped settings and pictures and checks that they can
 * be solved in one way, repeat exactly for a date and get harder through the week. One
 * DailyPuzzles is built for the whole suite and shared by the tests through a const reference.
 * PictureOf and PicturesOf answer which picture a date shows, Make turns a date into a level, and
 * LevelCheck measures that level independently of the generator. Difficulty is held against the
 * range measured on the shipped level files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ShippedInput.h"
#include "board/generator/DailyPuzzles.h"
#include "board/level/CellPattern.h"
#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"
#include "support/Files.h"

namespace {

using Engine::CivilDate;
using Game::DailyPuzzles;

// Two levels count as the same when their pieces would be written to the same file text; the plan
// and the board's name play no part.
std::string TextOf(const Game::GeneratedLevel& g) {
    return Game::LevelFile::Write(Game::LevelFile::ToRecords(g.level.pieces));
}

// Goes through a plain day number, so month and year ends need no care and days may be negative:
// 2026-01-01 plus 364 is 2026-12-31.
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
    // Weekday() counts from Monday as 0; the loop below relies on day 0 being a Monday.
    ASSERT_EQ(monday.Weekday(), 0);
    // Holds normalized boards, so a picture that merely sits elsewhere on the grid does not count
    // as a new one. Seven entries at the end mean seven different boards.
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
    // The range ends before index 3, so it covers Monday to Wednesday. They may equal Sunday's
    // count but not exceed it; only Monday must be strictly below.
    EXPECT_LE(*std::max_element(pieces.begin(), pieces.begin() + 3), pieces.back());
}

TEST_F(ShippedDaily, APuzzleIsTheSameEachTimeItsDateIsMadeAndOthersDiffer) {
    const CivilDate date{2026, 12, 22};
    const std::optional<Game::GeneratedLevel> first = daily().Make(date);
    // A second object that has made nothing yet must give the same text, so the result cannot
    // depend on earlier calls.
    const DailyPuzzles another(daily().settings(), daily().pictures());
    const std::optional<Game::GeneratedLevel> second = another.Make(date);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(TextOf(*first), TextOf(*second));
    // The same weekday a week later has the same place in the week's difficulty, so the difference
    // has to come from the date itself.
    const std::optional<Game::GeneratedLevel> nextWeek = daily().Make(Plus(date, 7));
    ASSERT_TRUE(nextWeek);
    EXPECT_NE(TextOf(*nextWeek), TextOf(*first));
}

TEST_F(ShippedDaily, NoPictureComesBackWithinThirtyDaysOverTwoYears) {
    const int gap = daily().settings().daily.pictureGap;
    // Pins the shipped setting; the check below uses the setting and would follow it silently if
    // it were lowered.
    ASSERT_EQ(gap, 30);
    // Maps a picture to the day number on which it was last shown.
    std::map<int, std::int64_t> lastShown;
    const CivilDate first{2026, 1, 1};
    const std::vector<int> pictures = daily().PicturesOf(first, 730);
    ASSERT_EQ(pictures.size(), 730u);
    // Planned one by one, the days come out the same.
    for (const int day : {0, 364, 729}) {
        EXPECT_EQ(daily().PictureOf(Plus(first, day)), pictures[static_cast<std::size_t>(day)]);
    }
    for (int day = 0; day < 730; ++day) {
        const CivilDate date = Plus(first, day);
        const int picture = pictures[static_cast<std::size_t>(day)];
        ASSERT_GE(picture, 0) << date.Iso();
        const auto it = lastShown.find(picture);
        if (it != lastShown.end()) {
            // A gap of 30 lets a picture shown on day 0 return on day 30 but not on day 29.
            ASSERT_GE(date.DaysSince2000() - it->second, gap) << date.Iso();
        }
        lastShown[picture] = date.DaysSince2000();
    }
    // Most of the library takes its turn.
    EXPECT_GT(lastShown.size(), daily().pictures().pictures().size() * 3 / 4);
}

// The shipped levels 20 to 150, against which the week's difficulty is set.
struct ShippedRange {
    // The minima start high and the maxima at 0, so the first level measured replaces them all.
    int minReal = 1000, maxReal = 0;
    std::int64_t minEffort = 1 << 30, maxEffort = 0;
};

ShippedRange RangeOfShippedLevels() {
    ShippedRange r;
    for (int n = 20; n <= 150; ++n) {
        const std::string name = Game::LevelFile::AssetName(n);
        // Measures the file's text with the same check that the daily puzzles go through, which
        // makes pieces and effort comparable.
        const Game::LevelReport report = Game::LevelCheck::Check(
            name, Testing::Files::Read(std::string(FACETS_LEVELS_DIR) + "/" + name + ".json"));
        r.minReal = std::min(r.minReal, report.realPieces);
        r.maxReal = std::max(r.maxReal, report.realPieces);
        r.minEffort = std::min(r.minEffort, report.effort);
        r.maxEffort = std::max(r.maxEffort, report.effort);
    }
    return r;
}

TEST_F(ShippedDaily, FourWeeksStayWithinTheDifficultyOfLevels20To150RisingFromMondayToSunday) {
    const ShippedRange shipped = RangeOfShippedLevels();
    const CivilDate monday{2027, 3, 1};
    ASSERT_EQ(monday.Weekday(), 0);
    // One list for each weekday. The first day is a Monday, so day % 7 is the weekday and 28 days
    // put four values in each list: day 9 goes to list 2, Wednesday.
    std::vector<std::vector<std::int64_t>> efforts(7);
    std::vector<std::vector<int>> pieces(7);
    for (int day = 0; day < 28; ++day) {
        const CivilDate date = Plus(monday, day);
        SCOPED_TRACE(date.Iso());
        const std::optional<Game::GeneratedLevel> made = daily().Make(date);
        ASSERT_TRUE(made);
        const Game::LevelReport report = Game::LevelCheck::Check(made->level);
        EXPECT_GE(report.realPieces, shipped.minReal);
        EXPECT_LE(report.realPieces, shipped.maxReal);
        EXPECT_GE(report.effort, shipped.minEffort);
        EXPECT_LE(report.effort, shipped.maxEffort);
        efforts[static_cast<std::size_t>(day % 7)].push_back(report.effort);
        pieces[static_cast<std::size_t>(day % 7)].push_back(report.realPieces);
    }
    // Takes the list by value, so sorting leaves the caller's list alone. With four values it
    // gives the upper of the two middle ones: 5, 7, 8, 9 give 8.
    auto median = [](auto values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    // Monday the easiest, Sunday the hardest, the middle of the week between them.
    for (int weekday = 1; weekday < 7; ++weekday) {
        SCOPED_TRACE(weekday);
        // Neighbouring days may tie in pieces. Effort varies more from puzzle to puzzle, so it is
        // compared only for Monday, Thursday and Sunday, but strictly.
        EXPECT_GE(median(pieces[weekday]), median(pieces[weekday - 1]));
    }
    EXPECT_LT(median(efforts[0]), median(efforts[3]));
    EXPECT_LT(median(efforts[3]), median(efforts[6]));
}

TEST_F(ShippedDaily, ThereIsNoPuzzleBeforeTheFirstDate) {
    EXPECT_EQ(daily().PictureOf(Plus(DailyPuzzles::kFirstDate, -1)), -1);
    // The span starts two days early and ends on the first date itself, so a range across the
    // border still has one entry for each day, with -1 where there is no puzzle.
    const std::vector<int> around = daily().PicturesOf(Plus(DailyPuzzles::kFirstDate, -2), 3);
    ASSERT_EQ(around.size(), 3u);
    EXPECT_EQ(around[0], -1);
    EXPECT_EQ(around[1], -1);
    EXPECT_GE(around[2], 0);
    EXPECT_FALSE(daily().Make(Plus(DailyPuzzles::kFirstDate, -1)));
    EXPECT_TRUE(daily().Make(DailyPuzzles::kFirstDate));
}

}  // namespace
