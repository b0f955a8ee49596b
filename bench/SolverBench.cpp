// The solver over every shipped level: proving each level's filling unique (the search for a
// second filling) is what verifying the levels costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"
#include "board/level/LevelSolver.h"

namespace {

struct LevelTexts {
    std::vector<std::string> names;
    std::vector<std::string> texts;
};

// level_1.json, level_2.json, ... of FACETS_LEVELS (or the build's folder), up to the first gap.
const LevelTexts& Texts() {
    static const LevelTexts texts = [] {
        LevelTexts t;
        const char* dir = std::getenv("FACETS_LEVELS");
        const std::string folder = dir ? dir : FACETS_LEVELS_DIR;
        for (int n = 1;; ++n) {
            std::ifstream in(folder + "/" + Game::LevelFile::AssetName(n) + ".json");
            if (!in) {
                break;
            }
            std::ostringstream s;
            s << in.rdbuf();
            t.names.push_back(Game::LevelFile::AssetName(n));
            t.texts.push_back(s.str());
        }
        return t;
    }();
    return texts;
}

std::vector<Game::Level> Levels() {
    std::vector<Game::Level> levels;
    const LevelTexts& t = Texts();
    for (std::size_t i = 0; i < t.texts.size(); ++i) {
        Game::LevelReadResult r = Game::LevelFile::Read(t.names[i], t.texts[i]);
        if (r.ok()) {
            levels.push_back(std::move(*r.level));
        }
    }
    return levels;
}

// Builds each level's exact-cover matrix and searches it to the end for a second filling.
void BM_SolveAllLevels(benchmark::State& state) {
    const std::vector<Game::Level> levels = Levels();
    if (levels.empty()) {
        state.SkipWithError("no level files found");
        return;
    }
    std::int64_t nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        for (const Game::Level& level : levels) {
            const Game::LevelSolver solver(level);
            const Game::SolveResult result = solver.Solve(2);
            if (result.fillings != 1) {
                state.SkipWithError(("not exactly one filling: " + level.name).c_str());
                return;
            }
            nodes += result.nodes;
        }
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

// Everything verify does per level: reading, the rule checks, the count of fillings and the
// piece-by-piece effort.
void BM_VerifyAllLevels(benchmark::State& state) {
    const LevelTexts& t = Texts();
    if (t.texts.empty()) {
        state.SkipWithError("no level files found");
        return;
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < t.texts.size(); ++i) {
            const Game::LevelReport report = Game::LevelCheck::Check(t.names[i], t.texts[i]);
            if (!report.ok()) {
                state.SkipWithError(report.problems.front().c_str());
                return;
            }
            benchmark::DoNotOptimize(report.nodes);
        }
    }
    state.counters["levels"] = static_cast<double>(t.texts.size());
}
BENCHMARK(BM_VerifyAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
