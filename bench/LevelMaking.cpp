// Times what the game makes as it is played: the levels after the shipped ones at the board
// limits, and the daily puzzles of a year. Built natively for bench/run and for the browser's
// engine (WebAssembly under node) for bench/web-budgets, from the same sources as the game.
// Prints the times as Google Benchmark's JSON does, medians as real_time, with a digest of the
// level files made, which must be the same wherever they are made:
//
//   facets_bench_level_making --settings FILE --shipped DIR [--levels N] [--from LEVEL]
//                             [--days N] [--out DIR]
//
// With --out the levels are written there too (level_N.json, daily_DATE.json), to compare.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "board/generator/DailyPuzzles.h"
#include "board/generator/EndlessLevels.h"
#include "board/generator/GeneratorInput.h"
#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Times {
    std::vector<double> ms;
    int failed = 0;
    // FNV-1a over the level files made, in order.
    std::uint64_t digest = 14695981039346656037ull;

    void Add(const std::optional<Game::GeneratedLevel>& made) {
        failed += made && Game::LevelCheck::Check(made->level).ok() ? 0 : 1;
        const std::string text =
            made ? Game::LevelFile::Write(Game::LevelFile::ToRecords(made->level.pieces)) : "";
        for (const char c : text) {
            digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }

    std::string Json(const char* name) const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
        const double worst = sorted.empty() ? 0.0 : sorted.back();
        return fmt::format(
            R"({{"name":"{}","real_time":{:.4f},"time_unit":"ms","worst_ms":{:.4f},"count":{},"failed":{},"digest":"{:016x}"}})",
            name, median, worst, ms.size(), failed, digest);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string settingsPath;
    std::string shipped;
    int levels = 100;
    int days = 365;
    std::string out;
    int from = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--settings") {
            settingsPath = argv[i + 1];
        } else if (option == "--shipped") {
            shipped = argv[i + 1];
        } else if (option == "--levels") {
            levels = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--from") {
            from = std::atoi(argv[i + 1]);
        } else if (option == "--out") {
            out = argv[i + 1];
        } else if (option == "--days") {
            days = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    std::vector<std::string> problems;
    Game::GeneratorSettings settings;
    Game::GeneratorInput::ReadSettings(Read(settingsPath), settingsPath, settings, problems);
    const std::string picturesPath =
        settingsPath.substr(0, settingsPath.find_last_of('/') + 1) + settings.pictures;
    const Game::PictureLibrary pictures =
        Game::GeneratorInput::ReadPictures(Read(picturesPath), picturesPath, settings, problems);
    for (const std::string& p : problems) {
        std::fprintf(stderr, "error: %s\n", p.c_str());
    }
    if (!problems.empty()) {
        return 1;
    }
    std::vector<int> tail;
    const int first = settings.levels + 1;
    for (int n = first - Game::EndlessLevels::ShippedTail(settings); n < first; ++n) {
        const std::string name = Game::LevelFile::AssetName(n);
        const Game::LevelReadResult read =
            Game::LevelFile::Read(name, Read(shipped + "/" + name + ".json"));
        tail.push_back(read.ok() ? pictures.Find(read.level->boardCells) : -1);
    }

    Times plans;
    Clock::time_point start = Clock::now();
    const Game::EndlessLevels endless(settings, pictures, tail);
    plans.ms.push_back(Ms(start));

    // Past the climb every level is at the board limits: the largest boards the game makes.
    Times made;
    from = from > 0 ? from : first + settings.endless.growLevels;
    for (int level = from; level < from + levels; ++level) {
        start = Clock::now();
        const std::optional<Game::GeneratedLevel> g = endless.Make(level);
        made.ms.push_back(Ms(start));
        made.Add(g);
        if (!out.empty() && g) {
            std::ofstream(out + "/" + Game::LevelFile::AssetName(level) + ".json")
                << Game::LevelFile::Write(Game::LevelFile::ToRecords(g->level.pieces));
        }
    }

    Times daily;
    const Game::DailyPuzzles puzzles(settings, pictures);
    const Engine::CivilDate year{2027, 1, 1};
    for (int day = 0; day < days; ++day) {
        const Engine::CivilDate date =
            Engine::CivilDate::FromDaysSince2000(year.DaysSince2000() + day);
        start = Clock::now();
        const std::optional<Game::GeneratedLevel> g = puzzles.Make(date);
        daily.ms.push_back(Ms(start));
        daily.Add(g);
        if (!out.empty() && g) {
            std::ofstream(out + "/daily_" + date.Iso() + ".json")
                << Game::LevelFile::Write(Game::LevelFile::ToRecords(g->level.pieces));
        }
    }

    std::printf("{\"benchmarks\":[%s,%s,%s]}\n", plans.Json("BM_PlanEndlessLevels").c_str(),
                made.Json("BM_MakeLevelAtTheLimits").c_str(),
                daily.Json("BM_MakeDailyPuzzle").c_str());
    return made.failed + daily.failed == 0 ? 0 : 1;
}
