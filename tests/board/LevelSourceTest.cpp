/*
 * Checks where the board's levels come from: shipped text up to level 200, levels made on demand
 * after that, and a daily puzzle for a given day. Levels are compared as written text, either with
 * files produced by the levels tool in a separate process or with a second making of the same
 * level. Each test sets up its own run with the last twenty shipped levels and the game's level
 * counts, then asks the current source for levels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/LevelSource.h"
#include "board/generator/EndlessLevels.h"
#include "board/level/LevelFile.h"
#include "progress/DailyRecord.h"
#include "progress/GameManager.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The shipped levels that the levels after them follow: the last ones, as the build made them.
std::map<int, std::string> LastShippedLevels() {
    // Only levels 181 to 200 are loaded, so a test that needs a shipped level must choose a number
    // within these or one that cycles onto them.
    std::map<int, std::string> levels;
    for (int n = 181; n <= 200; ++n) {
        levels[n] =
            Testing::Files::Read(fs::path(FACETS_LEVELS_DIR) / fmt::format("level_{}.json", n));
    }
    return levels;
}

// Writes the pieces back to text so that two levels can be compared as strings. The level's name
// is not part of it, which is why tests check the name separately.
std::string TextOf(const Game::Level& level) {
    return Game::LevelFile::Write(Game::LevelFile::ToRecords(level.pieces));
}

// A run of the board with the game's numbers: 200 shipped levels, made ones to the last.
struct GameLevels {
    // The run is built in the initializer list, before the body fetches the GameManager and sets
    // the counts. Passing false leaves out the generator's input.
    explicit GameLevels(bool withGenerator = true) : run(LastShippedLevels(), withGenerator) {
        const Engine::Handle<Game::GameManager> game = Game::GameManager::GetInstance();
        game->MaxLevel = 200;
        game->LastLevel = Game::EndlessLevels::kLastLevel;
    }
    Game::LevelSource& source() { return Game::LevelSource::Current(); }
    Testing::BoardRun run;
};

// Dereferences the result unchecked, so the date must be a valid one written as year-month-day.
int DayOf(const char* date) {
    return *Game::DailyRecord::DayOf(date);
}

TEST(LevelSource, MakesTheLevelsAfterTheShippedOnesAndTheDailyPuzzleAsTheToolWritesThem) {
    Testing::TempDir out;
    // The tool gets the whole folder of shipped levels, while the game below holds only the last
    // twenty; equal texts show that these are enough for the levels compared.
    const auto endless = Testing::RunProcess(Testing::LevelsToolExecutable(),
                                             {"endless", "--from", "201", "--to", "210", "--out",
                                              out.str(), "--shipped", FACETS_LEVELS_DIR});
    // Stops the test here, with the tool's error output, since the files read below would be
    // missing.
    ASSERT_EQ(endless.exitCode, 0) << endless.err;
    const char* const dates[] = {"2026-12-21", "2026-12-27"};
    for (const char* date : dates) {
        const auto daily = Testing::RunProcess(
            Testing::LevelsToolExecutable(),
            {"daily", "--date", date, "--out", out.str() + "/" + date + ".json"});
        ASSERT_EQ(daily.exitCode, 0) << daily.err;
    }
    Testing::LogCapture log;
    GameLevels game;
    // The first, a middle and the last of the ten levels written. Each is asked for directly, so
    // level 205 must not depend on the game having made 201 to 204 before it.
    for (const int n : {201, 205, 210}) {
        SCOPED_TRACE(n);
        const std::optional<Game::Level> level = game.source().Numbered(n);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->name, fmt::format("level_{}", n));
        EXPECT_EQ(TextOf(*level),
                  Testing::Files::Read(fs::path(out.str()) / fmt::format("level_{}.json", n)));
    }
    for (const char* date : dates) {
        SCOPED_TRACE(date);
        const std::optional<Game::Level> level = game.source().Daily(DayOf(date));
        ASSERT_TRUE(level);
        EXPECT_EQ(level->name, std::string("daily_") + date);
        EXPECT_EQ(TextOf(*level), Testing::Files::Read(out.str() + "/" + date + ".json"));
    }
    // A shipped level is read as it was.
    const std::optional<Game::Level> shipped = game.source().Numbered(190);
    ASSERT_TRUE(shipped);
    // The shipped file goes through the same read and write before comparing, so differences in
    // its layout do not count, only its pieces.
    EXPECT_EQ(TextOf(*shipped),
              Game::LevelFile::Write(Game::LevelFile::ToRecords(
                  Game::LevelFile::Read("level_190", LastShippedLevels()[190]).level->pieces)));
    EXPECT_TRUE(log.errors().empty());
}

TEST(LevelSource, ALevelIsTheSameInEveryRunAndMadeAgainWhenPlayedAgain) {
    std::string first;
    // Each pass builds a new run, and the text from the first is kept outside the loop for the
    // second to match. Within a pass the same source is asked twice, so making one level must not
    // change the next.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        GameLevels game;
        const std::optional<Game::Level> once = game.source().Daily(DayOf("2026-12-22"));
        const std::optional<Game::Level> again = game.source().Daily(DayOf("2026-12-22"));
        ASSERT_TRUE(once && again);
        EXPECT_EQ(TextOf(*again), TextOf(*once));
        if (run == 0) {
            first = TextOf(*once);
        } else {
            EXPECT_EQ(TextOf(*once), first);
        }
    }
}

TEST(LevelSource, TheBattleBuildsAMadeLevelAndTheDailyPuzzle) {
    GameLevels game;
    // Level 201 is the first past the 200 shipped ones, so the battle has to build a made level.
    Game::Battle& battle = game.run.Start(201);
    game.run.Step(2);
    // Asks the source for the level again and compares counts with the board, which works because
    // making a level is repeatable.
    const std::optional<Game::Level> level = game.source().Numbered(201);
    ASSERT_TRUE(level);
    EXPECT_EQ(battle.ChessboardBoxes().size(), level->boardCells.size());
    EXPECT_EQ(battle.Shapes().size(), level->pieces.size());
}

TEST(LevelSource, WithoutTheGeneratorsInputAMadeLevelIsAShippedOneAndSaysWhy) {
    Testing::LogCapture log;
    GameLevels game(false);
    // With 200 shipped levels, 381 - 200 = 181, the first level that this run has loaded. The name
    // keeps the number asked for, while the pieces are those of level 181.
    const std::optional<Game::Level> level = game.source().Numbered(381);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "level_381");
    // Level 381 is in the place of level 181 in the cycle of shipped levels.
    EXPECT_EQ(TextOf(*level),
              Game::LevelFile::Write(Game::LevelFile::ToRecords(
                  Game::LevelFile::Read("level_181", LastShippedLevels()[181]).level->pieces)));
    // One request logs one error, and its text must mention levelgen so that the cause can be
    // found.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("levelgen"), std::string::npos) << log.errors()[0];
}

}  // namespace
