// facets-levels: generates, verifies, solves and measures the game's level files.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "board/CellPattern.h"
#include "board/LevelCheck.h"
#include "board/LevelFile.h"
#include "board/LevelSolver.h"
#include "engine/core/Record.h"
#include "levels/BoardPicture.h"
#include "levels/BoardShapes.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelSet.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Writes only when the text differs, so that unchanged levels keep their file times.
bool WriteIfChanged(const fs::path& path, const std::string& text) {
    std::string old;
    if (ReadFile(path.string(), old) && old == text) {
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool LoadSettings(const std::string& path, GeneratorSettings& settings) {
    std::string text;
    if (!ReadFile(path, text)) {
        fmt::print(stderr, "error: cannot read the settings file {}\n", path);
        return false;
    }
    std::string error;
    if (!Engine::Record::FromJson(text, settings, &error)) {
        fmt::print(stderr, "error: {}: {}\n", path, error);
        return false;
    }
    const std::vector<std::string>& known = BoardShapes::Kinds();
    for (const BoardKind& kind : settings.kinds) {
        if (std::find(known.begin(), known.end(), kind.name) == known.end()) {
            fmt::print(stderr, "error: {}: unknown board kind \"{}\"\n", path, kind.name);
            return false;
        }
    }
    if (settings.kinds.empty() || settings.levels < 1 || settings.maxPieces > 12 ||
        settings.maxPieces < 2) {
        fmt::print(stderr, "error: {}: needs board kinds, at least one level and 2 to 12 pieces\n",
                   path);
        return false;
    }
    return true;
}

std::string SizeRange(const Level& level) {
    int lo = 1 << 30, hi = 0;
    for (const LevelPiece& p : level.pieces) {
        if (p.real) {
            lo = std::min(lo, static_cast<int>(p.cells.size()));
            hi = std::max(hi, static_cast<int>(p.cells.size()));
        }
    }
    return hi == 0 ? "-" : fmt::format("{}-{}", lo, hi);
}

// One line per level: what it is and how hard; effort is the placements a piece-by-piece
// search tries before it finds the filling, nodes those of the proof that it is the only one.
std::string LevelTable(const std::vector<GeneratedLevel>& levels) {
    std::string out =
        "level  hard  kind           real  decoys  cells  rows x cols  sizes  place/piece  effort  "
        "nodes  boards/cuts\n";
    for (const GeneratedLevel& g : levels) {
        out += fmt::format(
            "{:5}  {:4}  {:13}  {:4}  {:6}  {:5}  {:4} x {:<4}  {:5}  {:11.2f}  {:6}  {:5}  "
            "{}/{}\n",
            g.plan.level, g.plan.hard ? "yes" : "", g.kind, g.level.RealCount(),
            g.level.DecoyCount(), g.level.boardCells.size(),
            CellPattern::RowSpan(g.level.boardCells), CellPattern::ColSpan(g.level.boardCells),
            SizeRange(g.level), g.placementsPerPiece, g.effort, g.nodes, g.boardsTried,
            g.cutsTried);
    }
    return out;
}

// Means over each run of twenty levels, and how often each board kind was used.
std::string ClimbTable(const std::vector<GeneratedLevel>& levels) {
    std::string out = "levels     real  decoys  cells  place/piece  median effort\n";
    for (std::size_t from = 0; from < levels.size(); from += 20) {
        const std::size_t to = std::min(levels.size(), from + 20);
        double real = 0, decoys = 0, cells = 0, freedom = 0;
        std::vector<std::int64_t> efforts;
        for (std::size_t i = from; i < to; ++i) {
            real += levels[i].level.RealCount();
            decoys += levels[i].level.DecoyCount();
            cells += static_cast<double>(levels[i].level.boardCells.size());
            freedom += levels[i].placementsPerPiece;
            efforts.push_back(levels[i].effort);
        }
        std::sort(efforts.begin(), efforts.end());
        const double n = static_cast<double>(to - from);
        out += fmt::format("{:>9}  {:4.1f}  {:6.1f}  {:5.1f}  {:11.1f}  {:13}\n",
                           fmt::format("{}-{}", from + 1, to), real / n, decoys / n, cells / n,
                           freedom / n, efforts[efforts.size() / 2]);
    }
    std::map<std::string, int> kinds;
    for (const GeneratedLevel& g : levels) {
        ++kinds[g.kind];
    }
    out += "\nboard kinds:";
    for (const auto& [kind, count] : kinds) {
        out += fmt::format(" {} {},", kind, count);
    }
    out.back() = '\n';
    return out;
}

int Generate(const std::string& settingsPath, const std::string& outDir,
             const std::string& reportPath, std::optional<int> seed, std::optional<int> count,
             int jobs) {
    GeneratorSettings settings;
    if (!LoadSettings(settingsPath, settings)) {
        return 1;
    }
    if (seed) {
        settings.seed = *seed;
    }
    if (count) {
        settings.levels = *count;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        fmt::print(stderr, "error: cannot make {}: {}\n", outDir, ec.message());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const LevelGenerator generator(settings);
    // Each level depends only on the seed, the settings and its number, so workers can take
    // levels in any order and the files come out the same.
    std::vector<std::optional<GeneratedLevel>> results(settings.levels);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < settings.levels; i = next++) {
            results[i] = generator.Generate(i + 1);
        }
    };
    std::vector<std::thread> workers;
    for (int j = 1; j < jobs; ++j) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& w : workers) {
        w.join();
    }
    std::vector<GeneratedLevel> made;
    for (int level = 1; level <= settings.levels; ++level) {
        std::optional<GeneratedLevel>& g = results[level - 1];
        if (!g) {
            fmt::print(stderr,
                       "error: level {}: no level with one filling found within the search "
                       "limits of {}\n",
                       level, settingsPath);
            return 1;
        }
        const std::string text = LevelFile::Write(LevelFile::ToRecords(g->level.pieces));
        const fs::path file = fs::path(outDir) / (LevelFile::AssetName(level) + ".json");
        if (!WriteIfChanged(file, text)) {
            fmt::print(stderr, "error: cannot write {}\n", file.string());
            return 1;
        }
        made.push_back(std::move(*g));
    }
    // Files of levels beyond the count belong to an earlier run.
    for (const auto& entry : fs::directory_iterator(outDir, ec)) {
        const std::string asset = LevelSet::AssetNameOf(entry.path().string());
        if (LevelSet::NumberOf(asset) > settings.levels && entry.path().extension() == ".json") {
            fs::remove(entry.path(), ec);
        }
    }
    if (!reportPath.empty()) {
        std::string report =
            fmt::format("Facets levels: seed {}, {} levels, settings {}\n\n", settings.seed,
                        settings.levels, fs::path(settingsPath).filename().string());
        report += LevelTable(made) + "\n" + ClimbTable(made);
        if (!WriteIfChanged(reportPath, report)) {
            fmt::print(stderr, "error: cannot write {}\n", reportPath);
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fmt::print("generated {} levels into {} in {:.2f} s\n", made.size(), outDir, seconds);
    return 0;
}

bool ReadSet(const std::string& path, std::vector<LevelText>& levels) {
    std::string error;
    if (!LevelSet::Read(path, levels, error)) {
        fmt::print(stderr, "error: {}\n", error);
        return false;
    }
    if (levels.empty()) {
        fmt::print(stderr, "error: {}: no level files (level_N.json)\n", path);
        return false;
    }
    return true;
}

int Verify(const std::string& path, bool quiet) {
    std::vector<LevelText> levels;
    if (!ReadSet(path, levels)) {
        return 1;
    }
    std::vector<std::string> failures;
    // The game reads level_1, level_2, ... in turn: a gap or a repeat would lose levels.
    std::map<int, int> seen;
    for (const LevelText& l : levels) {
        ++seen[l.number];
    }
    for (int n = 1; n <= seen.rbegin()->first; ++n) {
        auto it = seen.find(n);
        if (it == seen.end()) {
            failures.push_back(fmt::format("{}: missing", LevelFile::AssetName(n)));
        } else if (it->second > 1) {
            failures.push_back(
                fmt::format("{}: appears {} times", LevelFile::AssetName(n), it->second));
        }
    }
    if (!quiet) {
        fmt::print("level      real  decoys  cells  rows x cols  fillings  nodes  result\n");
    }
    int failed = 0;
    for (const LevelText& l : levels) {
        const LevelReport r = LevelCheck::Check(l.name, l.text);
        if (!r.ok()) {
            ++failed;
            failures.insert(failures.end(), r.problems.begin(), r.problems.end());
        }
        if (!quiet || !r.ok()) {
            fmt::print("{:9}  {:4}  {:6}  {:5}  {:4} x {:<4}  {:8}  {:5}  {}\n", l.name,
                       r.realPieces, r.decoys, r.cells, r.rows, r.cols,
                       r.fillings >= 2 ? "2+" : std::to_string(r.fillings), r.nodes,
                       r.ok() ? "ok" : "FAIL");
        }
    }
    for (const std::string& f : failures) {
        fmt::print("{}\n", f);
    }
    if (failures.empty()) {
        fmt::print("{} levels verified: all pass\n", levels.size());
        return 0;
    }
    fmt::print("{} levels verified: {} fail\n", levels.size(), failed);
    return 1;
}

int Solve(const std::string& file) {
    std::string text;
    if (!ReadFile(file, text)) {
        fmt::print(stderr, "error: cannot read {}\n", file);
        return 1;
    }
    const std::string name = LevelSet::AssetNameOf(file);
    const LevelReadResult read = LevelFile::Read(name, text);
    if (!read.ok()) {
        for (const std::string& e : read.errors) {
            fmt::print(stderr, "error: {}\n", e);
        }
        return 1;
    }
    const Level& level = *read.level;
    const LevelSolver solver(level);
    const SolveResult result = solver.Solve(2);
    if (result.fillings == 0) {
        fmt::print("{}: no filling ({} nodes)\n", name, result.nodes);
        return 1;
    }
    fmt::print("{}: {} ({} nodes)\n\n", name,
               result.fillings == 1 ? "one filling" : "2 or more fillings; the first",
               result.nodes);
    fmt::print("{}\n", BoardPicture::Draw(level, result.solutions.front()));
    for (const Placement& p : result.solutions.front()) {
        const LevelPiece& piece = level.pieces[p.piece];
        std::string cells;
        for (GridCoord c : p.cells) {
            cells += fmt::format(" ({}, {})", c.row, c.col);
        }
        fmt::print("piece {:2} ({}): moved by ({}, {}) onto{}\n", piece.id,
                   piece.real ? "real" : "decoy", p.offset.row, p.offset.col, cells);
    }
    return 0;
}

int Stats(const std::string& path) {
    std::vector<LevelText> levels;
    if (!ReadSet(path, levels)) {
        return 1;
    }
    fmt::print(
        "level      real  decoys  pieces  cells  rows x cols  sizes  place/piece  effort  nodes\n");
    std::int64_t totalNodes = 0;
    int totalCells = 0;
    int totalPieces = 0;
    for (const LevelText& l : levels) {
        const LevelReport r = LevelCheck::Check(l.name, l.text);
        const LevelReadResult read = LevelFile::Read(l.name, l.text);
        const std::string sizes = read.ok() ? SizeRange(*read.level) : "-";
        fmt::print("{:9}  {:4}  {:6}  {:6}  {:5}  {:4} x {:<4}  {:5}  {:11.2f}  {:6}  {:5}{}\n",
                   l.name, r.realPieces, r.decoys, r.realPieces + r.decoys, r.cells, r.rows, r.cols,
                   sizes, r.placementsPerPiece, r.effort, r.nodes,
                   r.ok() ? "" : "  (fails verify)");
        totalNodes += r.nodes;
        totalCells += r.cells;
        totalPieces += r.realPieces + r.decoys;
    }
    fmt::print("{} levels: {} pieces, {} board cells, {} search nodes in all\n", levels.size(),
               totalPieces, totalCells, totalNodes);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates, verifies, solves and measures Facets level files"};
    app.require_subcommand(1);

    std::string settings;
    std::string outDir;
    std::string report;
    std::optional<int> seed;
    std::optional<int> count;
    CLI::App* generate = app.add_subcommand("generate", "write level_1.json ... and a report");
    generate->add_option("--settings", settings, "generator settings (JSON)")->required();
    generate->add_option("--out", outDir, "folder for the level files")->required();
    generate->add_option("--report", report, "file for the table of generated levels");
    generate->add_option("--seed", seed, "seed instead of the settings' one");
    generate->add_option("--levels", count, "number of levels instead of the settings' one")
        ->check(CLI::Range(1, 100000));
    int jobs = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    generate->add_option("--jobs", jobs, "levels made at the same time (default: up to 4)")
        ->check(CLI::Range(1, 64));

    std::string path;
    bool quiet = false;
    CLI::App* verify = app.add_subcommand(
        "verify", "check every level of a folder or bundle; non-zero on failure");
    verify->add_option("path", path, "folder of level files, or the level bundle")->required();
    verify->add_flag("--quiet", quiet, "print only failures and the summary");

    std::string file;
    CLI::App* solve = app.add_subcommand("solve", "print a solution of one level file");
    solve->add_option("file", file, "a level file")->required();

    std::string statsPath;
    CLI::App* stats =
        app.add_subcommand("stats", "pieces, cells, decoys and search effort per level");
    stats->add_option("path", statsPath, "folder of level files, or the level bundle")->required();

    CLI11_PARSE(app, argc, argv);
    if (*generate) {
        return Generate(settings, outDir, report, seed, count, jobs);
    }
    if (*verify) {
        return Verify(path, quiet);
    }
    if (*solve) {
        return Solve(file);
    }
    return Stats(statsPath);
}
