/*
 * Checks the step that turns one request, made of a plan, an aimed effort and a seed, into a
 * level. The first test covers the comparison that decides which of two efforts is closer to the
 * aim, the second that a made level passes LevelCheck and is fixed by its request.
 */
#include <gtest/gtest.h>

#include <set>
#include "ShippedInput.h"

#include "board/generator/LevelMaker.h"
#include "board/generator/PlanFit.h"
#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"

namespace {

using Game::LevelMaker;

// For an aim of 100, 190 is off by a factor of 1.9 and 50 by 2, so 190 is nearer although its
// plain difference is larger. Ties give false in both directions: 200 and 50 are both off by 2.
TEST(LevelMaker, JudgesNearnessToTheAimByRatio) {
    const struct {
        std::int64_t a, b, aim;
        bool nearer;
    } cases[] = {
        // Twice the aim is as far as half of it; an effort of 0 counts as 1.
        {100, 300, 100, true},  {300, 100, 100, false}, {190, 50, 100, true},
        {200, 50, 100, false},  {150, 60, 100, true},   {0, 3, 1, true},
        {120, 120, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " against " << c.b << " for " << c.aim);
        EXPECT_EQ(LevelMaker::Nearer(c.a, c.b, c.aim), c.nearer);
    }
}

TEST(LevelMaker, MakesAShippableLevelOfThePlanTheSameForTheSameSeed) {
    const Game::GeneratorSettings settings = Testing::ShippedInput::Settings();
    const Game::PictureLibrary pictures = Testing::ShippedInput::Pictures();
    LevelMaker::Request request;
    request.plan.level = 50;
    request.plan.pieces = 5;
    request.plan.cells = 30;
    request.plan.decoys = 1;
    // Works on the plan as filled in so far, so the counts of pieces and cells have to be set
    // first.
    Game::PlanFit::FitPieceSizes(request.plan, settings);
    request.effort = 8;
    auto text = [](const Game::GeneratedLevel& g) {
        return Game::LevelFile::Write(Game::LevelFile::ToRecords(g.level.pieces));
    };
    std::set<std::string> texts;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Only the seed changes between rounds, so any difference in the texts comes from it.
        request.seed = seed;
        const std::optional<Game::GeneratedLevel> made =
            LevelMaker::Make(request, settings, pictures);
        ASSERT_TRUE(made);
        EXPECT_TRUE(Game::LevelCheck::Check(made->level).ok());
        EXPECT_EQ(made->level.DecoyCount(), 1);
        const std::optional<Game::GeneratedLevel> again =
            LevelMaker::Make(request, settings, pictures);
        ASSERT_TRUE(again);
        EXPECT_EQ(text(*again), text(*made));
        texts.insert(text(*made));
    }
    // The set merges equal texts; three entries mean that no two seeds gave the same level.
    EXPECT_EQ(texts.size(), 3u);
}

}  // namespace
