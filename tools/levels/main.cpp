// facets-levels: generates, verifies, solves, measures and draws the game's level files.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include "board/generator/DailyPuzzles.h"
#include "board/generator/EndlessLevels.h"
#include "board/generator/LevelGenerator.h"
#include "board/generator/LevelMeasure.h"
#include "board/level/CellPattern.h"
#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"
#include "board/level/LevelSolver.h"
#include "engine/core/CivilDate.h"
#include "levels/BoardPicture.h"
#include "levels/Climb.h"
#include "levels/LevelMap.h"
#include "levels/LevelSet.h"
#include "levels/LevelSetRules.h"
#include "levels/LevelSummary.h"
#include "levels/LevelTables.h"
#include "levels/ToolInput.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

// The smallest and largest real piece; decoys are left out. Real pieces of 3, 5 and 4 cells beside
// a decoy of 7 give "3-5". Without a real piece hi stays 0 and the result is "-".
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

// The settings hold single-precision numbers; the rules take the decimal the designer wrote,
// which is the float's shortest form (0.9, not 0.899999976).
double Decimal(float value) {
    // A plain cast would carry the float's error into the rules: 0.7 becomes 0.699999988, and 100
    // levels would then need 69 pictures instead of 70, as the small allowance in
    // LevelSetRules::Check does not cover it.
    return std::stod(fmt::format("{}", value));
}

Climb::Rules ClimbRulesOf(const GeneratorSettings& s) {
    return {Decimal(s.spikeFactor), s.spikeNeighbours, Decimal(s.hardPeak)};
}

// The values are given by position and must follow the order of the fields in
// LevelSetRules::Rules.
LevelSetRules::Rules SetRulesOf(const GeneratorSettings& s) {
    return {Decimal(s.pictureShare), s.pictureGap, ClimbRulesOf(s)};
}

// The summary of a level just generated, from the generator's own figures. CheckAll fills the same
// structure from a level file's text, so the tables and the set rules work on either.
LevelSummary SummaryOf(const GeneratedLevel& g) {
    LevelSummary l;
    l.number = g.plan.level;
    l.hard = g.plan.hard;
    // A negative picture index in the plan stands for an outline.
    l.picture = g.plan.picture >= 0;
    // An outline's kind in brackets, so that a kind is not taken for a picture of that name.
    l.board = l.picture ? g.board : "(" + g.board + ")";
    l.real = g.level.RealCount();
    l.decoys = g.level.DecoyCount();
    l.cells = static_cast<int>(g.level.boardCells.size());
    l.rows = CellPattern::RowSpan(g.level.boardCells);
    l.cols = CellPattern::ColSpan(g.level.boardCells);
    l.sizes = SizeRange(g.level);
    l.placementsPerPiece = g.placementsPerPiece;
    l.effort = g.effort;
    l.nodes = g.nodes;
    l.openPieces = g.openPieces;
    return l;
}

// One level file as verify and the map see it: its check, and its board known by the library.
struct CheckedLevel {
    LevelReport report;
    // Empty when the file's text could not be read as a level; the report is there in either case.
    std::optional<Level> level;
    LevelSummary summary;
};

// Checks each text and fills its summary, in the order given. Without a library no board is known
// as a picture and each is called "outline"; with hardEvery 0 no level is marked hard.
std::vector<CheckedLevel> CheckAll(const std::vector<LevelText>& texts,
                                   const PictureLibrary* library, int hardEvery) {
    std::vector<CheckedLevel> checked;
    for (const LevelText& t : texts) {
        CheckedLevel c;
        c.report = LevelCheck::Check(t.name, t.text);
        // The report carries figures and problems; the level itself is read here for its board,
        // its piece sizes and its open pieces.
        const LevelReadResult read = LevelFile::Read(t.name, t.text);
        LevelSummary& l = c.summary;
        l.number = t.number;
        // A level file does not say whether it is hard, so the mark follows from the number: with
        // hardEvery 5, levels 5, 10 and 15. The first test also keeps a zero from the division.
        l.hard = hardEvery > 0 && t.number % hardEvery == 0;
        l.board = "outline";
        if (read.ok()) {
            c.level = *read.level;
            // Recognised by its cells alone, as the file names no picture; -1 means that no
            // picture has this board.
            const int picture = library ? library->Find(c.level->boardCells) : -1;
            l.picture = picture >= 0;
            l.board = l.picture ? library->pictures()[picture].name : l.board;
            l.sizes = SizeRange(*c.level);
            l.openPieces = LevelMeasure::OpenPieces(LevelSolver(*c.level));
        }
        // Taken from the report outside the test above, so that an unreadable level gets its
        // figures from there too.
        l.real = c.report.realPieces;
        l.decoys = c.report.decoys;
        l.cells = c.report.cells;
        l.rows = c.report.rows;
        l.cols = c.report.cols;
        l.placementsPerPiece = c.report.placementsPerPiece;
        l.effort = c.report.effort;
        l.nodes = c.report.nodes;
        checked.push_back(std::move(c));
    }
    return checked;
}

// Each level depends only on the seed, the settings, the plans and its number, so workers can
// take levels in any order and the candidates come out the same. The last levels are the
// largest: they are taken first, so that no worker is left with one of them at the end.
std::vector<std::vector<GeneratedLevel>> MakeCandidates(const LevelGenerator& generator, int jobs) {
    const int count = generator.settings().levels;
    // Sized before the threads start: each worker writes only the slots of the levels it took, and
    // the vector itself never changes, so no lock is needed.
    std::vector<std::vector<GeneratedLevel>> candidates(count);
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic counter hands each i to one worker. With 100 levels, i = 0 makes level 100
        // into slot 99 and i = 99 makes level 1 into slot 0.
        for (int i = next++; i < count; i = next++) {
            candidates[count - 1 - i] = generator.Candidates(count - i);
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too; with one job no thread is started.
    for (int j = 1; j < jobs; ++j) {
        workers.emplace_back(work);
    }
    work();
    // The workers use this function's locals by reference, so all must end before it returns.
    for (std::thread& w : workers) {
        w.join();
    }
    return candidates;
}

// The climb's choice among each level's candidates; none when a level has no candidate.
std::optional<std::vector<GeneratedLevel>> PickClimb(
    std::vector<std::vector<GeneratedLevel>> candidates, const GeneratorSettings& settings,
    const std::string& settingsPath) {
    std::vector<std::vector<std::int64_t>> efforts;
    std::vector<std::vector<std::int64_t>> planned;
    std::vector<bool> hard;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // The slots are in level order from 0, so slot i holds level i + 1. One level without a
        // candidate stops the whole run before anything is written.
        if (candidates[i].empty()) {
            fmt::print(stderr,
                       "error: level {}: no level with one filling found within the search "
                       "limits of {}\n",
                       i + 1, settingsPath);
            return std::nullopt;
        }
        efforts.emplace_back();
        planned.emplace_back();
        // Climb sees efforts only: all of a level's candidates in one list, and those marked as
        // planned again in a second one, which may stay empty.
        for (const GeneratedLevel& g : candidates[i]) {
            efforts.back().push_back(g.effort);
            if (g.planned) {
                planned.back().push_back(g.effort);
            }
        }
        // The first candidate speaks for its level; the test above makes sure that there is one.
        hard.push_back(candidates[i].front().plan.hard);
    }
    // One index per level into that level's candidates, which works because the efforts were
    // listed in the same order.
    const std::vector<std::size_t> pick =
        Climb::Pick(efforts, planned, hard, ClimbRulesOf(settings));
    std::vector<GeneratedLevel> made;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Moves the chosen level out; the other candidates are dropped with the parameter at the
        // end.
        made.push_back(std::move(candidates[i][pick[i]]));
    }
    return made;
}

// Writes the run and then clears away what lies beyond it. The removal comes last, so a failed
// write leaves the older files alone.
bool WriteLevels(const std::vector<GeneratedLevel>& made, const std::string& outDir) {
    for (const GeneratedLevel& g : made) {
        const std::string text = LevelFile::Write(LevelFile::ToRecords(g.level.pieces));
        const fs::path file = fs::path(outDir) / (LevelFile::AssetName(g.plan.level) + ".json");
        if (!ToolInput::WriteIfChanged(file, text)) {
            fmt::print(stderr, "error: cannot write {}\n", file.string());
            return false;
        }
    }
    // Files of levels beyond the count belong to an earlier run.
    std::error_code ec;
    // With the error code a folder that cannot be listed gives no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(outDir, ec)) {
        const std::string asset = LevelSet::AssetNameOf(entry.path().string());
        // After a run of 50 levels, level_51.json goes and level_50.json stays. Other names have
        // number 0 and are never above the count, and files with another extension stay.
        if (LevelSet::NumberOf(asset) > static_cast<int>(made.size()) &&
            entry.path().extension() == ".json") {
            fs::remove(entry.path(), ec);
        }
    }
    return true;
}

struct GenerateOptions {
    std::string settings;
    std::string outDir;
    std::string report;
    // Empty unless given on the command line, and then the settings' value holds.
    std::optional<int> seed;
    std::optional<int> count;
    int jobs = 1;
};

// Makes the candidates, picks the climb, writes the levels and then the report. Returns 0 when the
// files are written, even if the run breaks a rule, and 1 otherwise.
int Generate(const GenerateOptions& o) {
    GeneratorSettings settings;
    if (!ToolInput::LoadSettings(o.settings, settings)) {
        return 1;
    }
    // Replaced before the generator and the rules are built, since both take their values from
    // these settings.
    settings.seed = o.seed.value_or(settings.seed);
    settings.levels = o.count.value_or(settings.levels);
    bool ok = true;
    PictureLibrary pictures = ToolInput::LoadPictures(o.settings, settings, ok);
    std::error_code ec;
    fs::create_directories(o.outDir, ec);
    // Reached with a bad library or without a folder. The library's own problems are already
    // printed by LoadPictures, so the line only adds that nothing was made.
    if (!ok || ec) {
        fmt::print(stderr, "error: {}\n", ec ? "cannot make " + o.outDir : "no level made");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const LevelGenerator generator(settings, std::move(pictures));
    const std::optional<std::vector<GeneratedLevel>> made =
        PickClimb(MakeCandidates(generator, o.jobs), settings, o.settings);
    if (!made || !WriteLevels(*made, o.outDir)) {
        return 1;
    }
    std::vector<LevelSummary> summaries;
    for (const GeneratedLevel& g : *made) {
        summaries.push_back(SummaryOf(g));
    }
    // A run that breaks a rule is still written, for a designer to look at; verify fails it.
    const std::vector<std::string> broken = LevelSetRules::Check(summaries, SetRulesOf(settings));
    if (!o.report.empty()) {
        std::string report =
            fmt::format("Facets levels: seed {}, {} levels, settings {}\n\n", settings.seed,
                        settings.levels, fs::path(o.settings).filename().string()) +
            LevelTables::Levels(summaries) + "\n" + LevelTables::Climb(summaries);
        for (const std::string& b : broken) {
            report += "breaks a rule: " + b + "\n";
        }
        // The time taken goes to the standard output and not into the report, where it would make
        // each run's text differ and defeat the comparison.
        if (!ToolInput::WriteIfChanged(o.report, report)) {
            fmt::print(stderr, "error: cannot write {}\n", o.report);
            return 1;
        }
    }
    for (const std::string& b : broken) {
        fmt::print(stderr, "warning: the run breaks a rule: {}\n", b);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fmt::print("generated {} levels into {} in {:.2f} s\n", made->size(), o.outDir, seconds);
    return 0;
}

// The game reads level_1, level_2, ... in turn: a gap or a repeat would lose levels.
std::vector<std::string> NumberingProblems(const std::vector<LevelText>& levels, int first) {
    std::vector<std::string> problems;
    // Counts how often each number occurs. From level 1, files numbered 1, 2, 2 and 4 give
    // "level_2: appears 2 times" and "level_3: missing".
    std::map<int, int> seen;
    for (const LevelText& l : levels) {
        ++seen[l.number];
    }
    // Needs at least one level, which ToolInput::ReadLevels ensures: rbegin of an empty map must
    // not be read. Numbers below first are not looked at.
    for (int n = first; n <= seen.rbegin()->first; ++n) {
        auto it = seen.find(n);
        if (it == seen.end()) {
            problems.push_back(fmt::format("{}: missing", LevelFile::AssetName(n)));
        } else if (it->second > 1) {
            problems.push_back(
                fmt::format("{}: appears {} times", LevelFile::AssetName(n), it->second));
        }
    }
    return problems;
}

// Without settings only the numbering and each level's own rules are checked; with them the rules
// on the whole run are checked too. Returns 0 only if not a single problem was found, so a build
// step can rely on the exit code.
int Verify(const std::string& path, bool quiet, const std::string& settingsPath, int first) {
    std::vector<LevelText> texts;
    GeneratorSettings settings;
    bool ok = true;
    if (!ToolInput::ReadLevels(path, texts) ||
        (!settingsPath.empty() && !ToolInput::LoadSettings(settingsPath, settings))) {
        return 1;
    }
    const PictureLibrary library = settingsPath.empty()
                                       ? PictureLibrary{}
                                       : ToolInput::LoadPictures(settingsPath, settings, ok);
    if (!ok) {
        return 1;
    }
    std::vector<std::string> failures = NumberingProblems(texts, first);
    // Without a settings file hardEvery is the structure's default. That has no effect, as the
    // hard marks are used only in the part for the whole run below.
    const std::vector<CheckedLevel> checked =
        CheckAll(texts, settingsPath.empty() ? nullptr : &library, settings.hardEvery);
    if (!quiet) {
        fmt::print("level      real  decoys  cells  rows x cols  fillings  nodes  result\n");
    }
    int failed = 0;
    std::vector<LevelSummary> summaries;
    std::size_t brokenRules = 0;
    for (const CheckedLevel& c : checked) {
        const LevelReport& r = c.report;
        // Counts levels, while failures collects lines: a level with three problems adds 1 here
        // and 3 there.
        failed += r.ok() ? 0 : 1;
        failures.insert(failures.end(), r.problems.begin(), r.problems.end());
        // A failing level gets its row even when quiet, where the heading above is left out.
        if (!quiet || !r.ok()) {
            fmt::print("{:9}  {:4}  {:6}  {:5}  {:4} x {:<4}  {:8}  {:5}  {}\n", r.name,
                       r.realPieces, r.decoys, r.cells, r.rows, r.cols,
                       r.fillings >= 2 ? "2+" : std::to_string(r.fillings), r.nodes,
                       r.ok() ? "ok" : "FAIL");
        }
        summaries.push_back(c.summary);
    }
    // The share, the gap and the climb have their limits in the settings, so they cannot be judged
    // without them.
    if (!settingsPath.empty()) {
        const std::vector<std::string> broken =
            LevelSetRules::Check(summaries, SetRulesOf(settings));
        failures.insert(failures.end(), broken.begin(), broken.end());
        brokenRules = broken.size();
        if (!quiet) {
            fmt::print("\n{}\n", LevelTables::Climb(summaries));
        }
    }
    for (const std::string& f : failures) {
        fmt::print("{}\n", f);
    }
    // Decided by the lines and not by the count of failed levels: a gap in the numbers alone gives
    // "0 fail" and still returns 1.
    if (failures.empty()) {
        fmt::print("{} levels verified: all pass{}\n", texts.size(),
                   settingsPath.empty() ? " (each level's own rules only)" : "");
        return 0;
    }
    fmt::print("{} levels verified: {} fail{}\n", texts.size(), failed,
               brokenRules == 0 ? "" : fmt::format(", and the run breaks {} rules", brokenRules));
    return 1;
}

// Prints one solution of a single level file, as a picture and as a list of moves. Returns 1 when
// the file cannot be read or has no filling; more than one filling is told but returns 0.
int Solve(const std::string& file) {
    std::string text;
    if (!ToolInput::ReadFile(file, text)) {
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
    // Two fillings are enough to tell a single solution from several, so the search is not asked
    // for more.
    const SolveResult result = LevelSolver(level).Solve(2);
    if (result.fillings == 0) {
        fmt::print("{}: no filling ({} nodes)\n", name, result.nodes);
        return 1;
    }
    fmt::print("{}: {} ({} nodes)\n\n", name,
               result.fillings == 1 ? "one filling" : "2 or more fillings; the first",
               result.nodes);
    fmt::print("{}\n", BoardPicture::Draw(level, result.solutions.front()));
    for (const Placement& p : result.solutions.front()) {
        // The placement holds the piece's position in the level's list; the number printed is the
        // piece's id, which is a separate value.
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

// Prints a row of figures per level and the totals. It only measures: a level that fails its check
// is marked in its row and counted in the totals, and the result is still 0.
int Stats(const std::string& path) {
    std::vector<LevelText> texts;
    if (!ToolInput::ReadLevels(path, texts)) {
        return 1;
    }
    fmt::print(
        "level      real  decoys  pieces  cells  rows x cols  sizes  place/piece  effort  open  "
        "nodes\n");
    std::int64_t totalNodes = 0;
    int totalCells = 0;
    int totalPieces = 0;
    // Neither the board's name nor the hard mark is printed here, so no library and no settings
    // are needed.
    for (const CheckedLevel& c : CheckAll(texts, nullptr, 0)) {
        const LevelReport& r = c.report;
        const LevelSummary& l = c.summary;
        fmt::print(
            "{:9}  {:4}  {:6}  {:6}  {:5}  {:4} x {:<4}  {:5}  {:11.2f}  {:6}  {:4}  {:5}{}\n",
            r.name, r.realPieces, r.decoys, r.realPieces + r.decoys, r.cells, r.rows, r.cols,
            l.sizes.empty() ? "-" : l.sizes, r.placementsPerPiece, r.effort, l.openPieces, r.nodes,
            r.ok() ? "" : "  (fails verify)");
        totalNodes += r.nodes;
        totalCells += r.cells;
        totalPieces += r.realPieces + r.decoys;
    }
    // The count comes from the texts, one row each, whether the level could be read or not.
    fmt::print("{} levels: {} pieces, {} board cells, {} search nodes in all\n", texts.size(),
               totalPieces, totalCells, totalNodes);
    return 0;
}

// A board's tile: each cell in the colour of the piece that lies on it in the filling.
LevelMap::Tile TileOf(const CheckedLevel& c) {
    LevelMap::Tile tile;
    tile.hard = c.summary.hard;
    tile.title = fmt::format("{}  {}", c.summary.number, c.summary.board);
    tile.caption = fmt::format("effort {} \u00b7 open {}", c.summary.effort, c.summary.openPieces);
    // Without a level there are no cells to draw, but the tile stays, so that the sheet keeps a
    // place for each file.
    if (!c.level) {
        tile.caption = "unreadable";
        return tile;
    }
    // Turned round from pieces with their cells to cells with their piece, so that the loop below
    // can go through the board in its own order.
    std::map<GridCoord, int> setOf;
    for (const Placement& p : c.report.solution) {
        for (GridCoord cell : p.cells) {
            // The piece's id serves as the number of its sprite set, which picks the colour.
            setOf[cell] = c.level->pieces[p.piece].id;
        }
    }
    for (const GridCell& cell : c.level->boardCells) {
        tile.cells.push_back(cell);
        auto it = setOf.find(cell.coord);
        // Cells and sets must stay the same length, one set per cell. A cell that no placement
        // covers gets 0, the empty cell's colour; with no solution at all that is the whole board.
        tile.sets.push_back(it == setOf.end() ? 0 : it->second);
    }
    return tile;
}

// Draws all levels of a folder or bundle on one sheet. Levels that fail their check are drawn as
// well.
int Map(const std::string& path, const std::string& settingsPath, const std::string& out,
        int columns, std::optional<int> hardEvery) {
    std::vector<LevelText> texts;
    GeneratorSettings settings;
    bool ok = true;
    if (!ToolInput::ReadLevels(path, texts) || !ToolInput::LoadSettings(settingsPath, settings)) {
        return 1;
    }
    const PictureLibrary library = ToolInput::LoadPictures(settingsPath, settings, ok);
    // Loaded before the library's result is tested, so that one run prints the problems of both
    // files.
    const std::optional<PieceColours> colours = ToolInput::LoadColours(settingsPath, settings);
    if (!ok || !colours) {
        return 1;
    }
    std::vector<LevelMap::Tile> tiles;
    // A given 0 wins over the settings and marks no level hard, which is why the option is an
    // optional and not a plain number.
    for (const CheckedLevel& c :
         CheckAll(texts, &library, hardEvery.value_or(settings.hardEvery))) {
        tiles.push_back(TileOf(c));
    }
    std::string error;
    if (!LevelMap::Write(tiles, *colours, columns, out, error)) {
        fmt::print(stderr, "error: {}\n", error);
        return 1;
    }
    fmt::print("{} boards drawn into {}\n", tiles.size(), out);
    return 0;
}

// Draws the library, each picture in one colour with its size; fails when it has a problem.
int Pictures(const std::string& settingsPath, const std::string& out) {
    GeneratorSettings settings;
    if (!ToolInput::LoadSettings(settingsPath, settings)) {
        return 1;
    }
    bool ok = true;
    const PictureLibrary library = ToolInput::LoadPictures(settingsPath, settings, ok);
    const std::optional<PieceColours> colours = ToolInput::LoadColours(settingsPath, settings);
    // Only missing colours stop the drawing. Problems of the library are kept in ok for the end,
    // so that the pictures that were read can still be looked at.
    if (!colours) {
        return 1;
    }
    std::vector<LevelMap::Tile> tiles;
    for (const Picture& p : library.pictures()) {
        LevelMap::Tile tile;
        tile.cells = p.cells;
        // One set for the whole picture, going round through 1 to 12: the first picture gets 1,
        // the twelfth 12 and the thirteenth 1 again. Set 0 is left out, being the empty cell's
        // colour.
        tile.sets.assign(p.cells.size(), 1 + static_cast<int>(tiles.size() % 12));
        tile.title = p.name;
        tile.caption = fmt::format("{} cells, {} x {}", p.cells.size(),
                                   CellPattern::RowSpan(p.cells), CellPattern::ColSpan(p.cells));
        tiles.push_back(std::move(tile));
    }
    std::string error;
    if (!LevelMap::Write(tiles, *colours, 8, out, error)) {
        fmt::print(stderr, "error: {}\n", error);
        return 1;
    }
    fmt::print("{} pictures drawn into {}\n", tiles.size(), out);
    // The sheet is written by now; a problem in the library still makes the command fail.
    return ok ? 0 : 1;
}

// The level a file holds, exactly as the game plays it: its pieces in the level file's form.
bool WriteLevel(const GeneratedLevel& g, const fs::path& file) {
    if (!ToolInput::WriteIfChanged(file, LevelFile::Write(LevelFile::ToRecords(g.level.pieces)))) {
        fmt::print(stderr, "error: cannot write {}\n", file.string());
        return false;
    }
    return true;
}

// Takes 0 for Monday to 6 for Sunday; other values would read outside the array.
const char* WeekdayName(int weekday) {
    static const char* const names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
    return names[weekday];
}

struct DailyOptions {
    std::string settings;
    std::string date;
    // Also decides what out means: a file for one day, a folder for more.
    int days = 1;
    std::string out;
};

// One day's puzzle into a file, or with --days N the puzzles of N days from the date into a
// folder as level_1.json ... level_N.json, for verify and the map.
int Daily(const DailyOptions& o) {
    const std::optional<Engine::CivilDate> first = Engine::CivilDate::ParseIso(o.date);
    if (!first) {
        fmt::print(stderr, "error: --date: \"{}\" is not a date like 2026-12-22\n", o.date);
        return 1;
    }
    GeneratorSettings settings;
    bool ok = ToolInput::LoadSettings(o.settings, settings);
    PictureLibrary pictures;
    // LoadPictures sets ok anew, so it must not run after failed settings: a good library would
    // hide their failure.
    if (ok) {
        pictures = ToolInput::LoadPictures(o.settings, settings, ok);
    }
    if (!ok) {
        return 1;
    }
    // A single puzzle goes straight to the given file, so no folder is made for it.
    if (o.days > 1) {
        std::error_code ec;
        fs::create_directories(o.out, ec);
        if (ec) {
            fmt::print(stderr, "error: cannot make {}\n", o.out);
            return 1;
        }
    }
    const DailyPuzzles daily(settings, std::move(pictures));
    for (int i = 0; i < o.days; ++i) {
        // Counting in days since 2000 carries over the ends of months and years: the day after
        // 2026-12-31 is 2027-01-01.
        const Engine::CivilDate date =
            Engine::CivilDate::FromDaysSince2000(first->DaysSince2000() + i);
        const std::optional<GeneratedLevel> made = daily.Make(date);
        if (!made) {
            // A missing puzzle has two causes, told apart by the date: days before the first date
            // have none, and for later ones the search gave up. Puzzles already written stay.
            fmt::print(stderr, "error: {}: no puzzle{}\n", date.Iso(),
                       date.DaysSince2000() < DailyPuzzles::kFirstDate.DaysSince2000()
                           ? " before " + DailyPuzzles::kFirstDate.Iso()
                           : " found within the search limits");
            return 1;
        }
        // Numbered from 1 and not named by date, so that the folder passes as a run of levels
        // without gaps.
        const fs::path file = o.days > 1 ? fs::path(o.out) / (LevelFile::AssetName(i + 1) + ".json")
                                         : fs::path(o.out);
        if (!WriteLevel(*made, file)) {
            return 1;
        }
        fmt::print("{} ({}): {}, {} pieces and {} decoys, effort {} -> {}\n", date.Iso(),
                   WeekdayName(date.Weekday()), made->board, made->level.RealCount(),
                   made->level.DecoyCount(), made->effort, file.string());
    }
    return 0;
}

struct EndlessOptions {
    std::string settings;
    std::string shipped;
    int from = 0;
    int to = 0;
    std::string out;
};

// Levels after the shipped ones, level_N.json in a folder. The last shipped levels (a folder or
// the bundle) keep their pictures out of the first of them, as in the game.
int Endless(const EndlessOptions& o) {
    GeneratorSettings settings;
    bool ok = ToolInput::LoadSettings(o.settings, settings);
    PictureLibrary pictures;
    // As in Daily, only after good settings, because LoadPictures overwrites ok.
    if (ok) {
        pictures = ToolInput::LoadPictures(o.settings, settings, ok);
    }
    std::vector<LevelText> shipped;
    if (!ok || !ToolInput::ReadLevels(o.shipped, shipped)) {
        return 1;
    }
    // The settings' level count is taken as the number of shipped levels: with 100 of them, the
    // first level here is 101.
    const int first = settings.levels + 1;
    if (o.from < first || o.to < o.from || o.to > EndlessLevels::kLastLevel) {
        fmt::print(stderr,
                   "error: --from and --to: levels {} to {}, the first not after the last\n", first,
                   EndlessLevels::kLastLevel);
        return 1;
    }
    std::vector<int> tail;
    for (const LevelText& t : shipped) {
        // Only the end of the shipped run matters. With 100 shipped levels and a tail of 20,
        // levels 81 to 100 are taken.
        if (t.number >= first - EndlessLevels::ShippedTail(settings) && t.number < first) {
            const LevelReadResult read = LevelFile::Read(t.name, t.text);
            // A level that cannot be read or whose board is no picture still gets an entry, -1, so
            // that the others keep their distance from the end. This has to happen before the
            // library is moved away below.
            tail.push_back(read.ok() ? pictures.Find(read.level->boardCells) : -1);
        }
    }
    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (ec) {
        fmt::print(stderr, "error: cannot make {}\n", o.out);
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    // Built once for the whole range, up to the last level asked for, and then asked for one level
    // after another.
    const EndlessLevels endless(settings, std::move(pictures), tail, o.to);
    for (int level = o.from; level <= o.to; ++level) {
        const std::optional<GeneratedLevel> made = endless.Make(level);
        // Stops at the first level not found; the files of the levels before it stay.
        if (!made) {
            fmt::print(stderr, "error: level {}: no level found within the search limits\n", level);
            return 1;
        }
        if (!WriteLevel(*made, fs::path(o.out) / (LevelFile::AssetName(level) + ".json"))) {
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fmt::print("made levels {} to {} into {} in {:.2f} s\n", o.from, o.to, o.out, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates, verifies, solves, measures and draws Facets level files"};
    // Exactly one subcommand per run. The variables shared between subcommands below and the final
    // return rely on this.
    app.require_subcommand(1);

    GenerateOptions gen;
    // hardware_concurrency may return 0 when it does not know, hence at least 1; a machine with 16
    // threads gets 4. Set before parsing, so --jobs can replace it.
    gen.jobs = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    CLI::App* generate = app.add_subcommand("generate", "write level_1.json ... and a report");
    generate->add_option("--settings", gen.settings, "generator settings (JSON)")->required();
    generate->add_option("--out", gen.outDir, "folder for the level files")->required();
    generate->add_option("--report", gen.report, "file for the tables of generated levels");
    generate->add_option("--seed", gen.seed, "seed instead of the settings' one");
    generate->add_option("--levels", gen.count, "number of levels instead of the settings' one")
        ->check(CLI::Range(1, 100000));
    generate->add_option("--jobs", gen.jobs, "levels made at the same time (default: up to 4)")
        ->check(CLI::Range(1, 64));

    // Shared by several subcommands, which is possible because only one of them is parsed in a
    // run. The options keep references to these variables, so they must live until the parsing is
    // done.
    std::string path;
    std::string settings;
    std::string out;
    bool quiet = false;
    CLI::App* verify = app.add_subcommand(
        "verify", "check every level of a folder or bundle; non-zero on failure");
    verify->add_option("path", path, "folder of level files, or the level bundle")->required();
    verify->add_option("--settings", settings,
                       "generator settings: check the rules on the whole run of levels too");
    verify->add_flag("--quiet", quiet, "print only failures and the summary");
    int firstLevel = 1;
    verify
        ->add_option("--first", firstLevel,
                     "the number the levels start from without gaps (default 1)")
        ->check(CLI::Range(1, EndlessLevels::kLastLevel));

    CLI::App* solve = app.add_subcommand("solve", "print a solution of one level file");
    solve->add_option("file", path, "a level file")->required();

    CLI::App* stats =
        app.add_subcommand("stats", "pieces, cells, decoys and search effort per level");
    stats->add_option("path", path, "folder of level files, or the level bundle")->required();

    int columns = 10;
    CLI::App* map = app.add_subcommand("map", "draw every level's board, cut into its pieces");
    map->add_option("path", path, "folder of level files, or the level bundle")->required();
    map->add_option("--settings", settings, "generator settings (JSON)")->required();
    map->add_option("--out", out, "PNG file for the map")->required();
    map->add_option("--columns", columns, "boards in a row (default 10)")->check(CLI::Range(1, 50));
    // Stays empty when the option is not given, so that Map can tell this from a 0.
    std::optional<int> hardEvery;
    map->add_option("--hard-every", hardEvery,
                    "levels drawn as hard: every Nth, 0 none (default: the settings' hardEvery)")
        ->check(CLI::Range(0, 1000));

    CLI::App* pictures = app.add_subcommand("pictures", "check the picture library and draw it");
    pictures->add_option("--settings", settings, "generator settings (JSON)")->required();
    pictures->add_option("--out", out, "PNG file for the sheet of pictures")->required();

    DailyOptions daily;
    // The default is fixed when the tool is built; --settings replaces it during parsing.
    daily.settings = FACETS_LEVEL_SETTINGS_FILE;
    CLI::App* dailyCommand =
        app.add_subcommand("daily", "write the daily puzzle of a date, as the game makes it");
    dailyCommand->add_option("--date", daily.date, "the date, YYYY-MM-DD")->required();
    dailyCommand->add_option("--out", daily.out, "the level file; with --days, a folder")
        ->required();
    dailyCommand
        ->add_option("--days", daily.days,
                     "puzzles of this many days from the date, as level_1.json ...")
        ->check(CLI::Range(1, 366));
    dailyCommand->add_option("--settings", daily.settings,
                             "generator settings (JSON; default: the content's)");

    EndlessOptions endless;
    endless.settings = FACETS_LEVEL_SETTINGS_FILE;
    endless.shipped = FACETS_SHIPPED_LEVELS;
    CLI::App* endlessCommand = app.add_subcommand(
        "endless", "write level_N.json of levels after the shipped ones, as the game makes them");
    endlessCommand->add_option("--from", endless.from, "the first level")->required();
    endlessCommand->add_option("--to", endless.to, "the last level")->required();
    endlessCommand->add_option("--out", endless.out, "folder for the level files")->required();
    endlessCommand->add_option("--settings", endless.settings,
                               "generator settings (JSON; default: the content's)");
    endlessCommand->add_option("--shipped", endless.shipped,
                               "the shipped levels, a folder or the bundle (default: the build's)");

    // On --help or a wrong argument the macro prints the text and returns from main, so the lines
    // below only see valid options.
    CLI11_PARSE(app, argc, argv);
    // A subcommand converts to true when it was the one given on the command line.
    if (*dailyCommand) {
        return Daily(daily);
    }
    if (*endlessCommand) {
        return Endless(endless);
    }
    if (*generate) {
        return Generate(gen);
    }
    if (*verify) {
        return Verify(path, quiet, settings, firstLevel);
    }
    if (*solve) {
        return Solve(path);
    }
    if (*stats) {
        return Stats(path);
    }
    if (*map) {
        return Map(path, settings, out, columns, hardEvery);
    }
    // With one subcommand required and the others tested above, only pictures is left. A new
    // subcommand needs its own test before this line, or it would end up here.
    return Pictures(settings, out);
}
