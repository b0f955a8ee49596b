#include "board/generator/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "board/generator/BoardShapes.h"
#include "board/generator/GeneratedLevel.h"
#include "board/generator/LevelMeasure.h"
#include "board/generator/PieceCutter.h"
#include "board/level/CellPattern.h"
#include "board/level/LevelFile.h"
#include "board/level/LevelSolver.h"
#include "board/level/TriangleGrid.h"

namespace Game {

namespace {

using Pieces = std::vector<std::vector<GridCell>>;

// A cut of a board with exactly one filling, and the search effort of that proof.
struct Cut {
    Pieces pieces;
    std::int64_t nodes = 0;
};

// One board and the cuts found for it.
struct CutBoard {
    std::string name;
    std::vector<GridCell> board;
    std::vector<Cut> cuts;
};

bool Unlike(const std::vector<GridCell>& cells, const Pieces& others) {
    for (const std::vector<GridCell>& other : others) {
        if (CellPattern::SameShape(cells, other)) {
            return false;
        }
    }
    return true;
}

// A real piece changed by one cell on the board: a cell moved, added or taken away.
std::optional<std::vector<GridCell>> Mutate(const std::vector<GridCell>& piece,
                                            const std::vector<GridCell>& board, Random& rnd) {
    std::map<GridCoord, GridCell> onBoard;
    for (const GridCell& c : board) {
        onBoard.emplace(c.coord, c);
    }
    std::vector<GridCell> cells = piece;
    const int op = rnd.Below(3);  // 0 move a cell, 1 add one, 2 take one away
    if (op != 1) {
        cells.erase(cells.begin() + rnd.Below(static_cast<int>(cells.size())));
        if (cells.empty() || !CellPattern::IsConnected(cells)) {
            return std::nullopt;
        }
    }
    if (op != 2) {
        std::vector<GridCell> options;
        for (const GridCell& c : cells) {
            for (GridCoord n : TriangleGrid::EdgeNeighbours(c)) {
                auto it = onBoard.find(n);
                if (it != onBoard.end() &&
                    std::find(cells.begin(), cells.end(), it->second) == cells.end() &&
                    std::find(options.begin(), options.end(), it->second) == options.end()) {
                    options.push_back(it->second);
                }
            }
        }
        if (options.empty()) {
            return std::nullopt;
        }
        cells.push_back(options[rnd.Below(static_cast<int>(options.size()))]);
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

PieceCutter::Options CutOptions(const LevelPlan& plan, const GeneratorSettings& s) {
    PieceCutter::Options cut;
    cut.pieces = plan.pieces;
    cut.minCells = plan.minPieceCells;
    cut.maxCells = plan.maxPieceCells;
    cut.maxRows = s.maxPieceRows;
    return cut;
}

// Cuts of the board with exactly one filling, each a different set of pieces: at most wanted,
// from at most tries cuts.
std::vector<Cut> UniqueCuts(const std::vector<GridCell>& board, const PieceCutter::Options& options,
                            int wanted, int tries, std::int64_t nodeBudget, Random& rnd) {
    std::vector<Cut> cuts;
    std::set<Pieces> seen;
    for (int c = 0; c < tries && static_cast<int>(cuts.size()) < wanted; ++c) {
        std::optional<Pieces> pieces = PieceCutter::Cut(board, options, rnd);
        if (!pieces) {
            continue;
        }
        std::sort(pieces->begin(), pieces->end());
        if (!seen.insert(*pieces).second) {
            continue;
        }
        std::vector<LevelPiece> real;
        for (const std::vector<GridCell>& cells : *pieces) {
            real.push_back({0, true, cells});
        }
        const SolveResult solved = LevelSolver(board, real).Solve(2, nodeBudget);
        if (solved.fillings == 1 && !solved.budgetExceeded) {
            cuts.push_back({std::move(*pieces), solved.nodes});
        }
    }
    return cuts;
}

// Outline boards drawn by kind, one cut kept of each. The kind is drawn by weight; a kind that
// cannot make a board of this size gives way to the next one drawn.
std::vector<CutBoard> OutlineBoards(const LevelPlan& plan, const GeneratorSettings& s,
                                    const PictureLibrary& pictures, Random& rnd) {
    std::vector<const BoardKind*> kinds;
    std::vector<double> weights;
    for (const BoardKind& kind : s.kinds) {
        if (kind.fromLevel <= plan.level && kind.weight > 0) {
            kinds.push_back(&kind);
            weights.push_back(kind.weight);
        }
    }
    std::vector<CutBoard> boards;
    if (kinds.empty()) {
        return boards;
    }
    const BoardShapes::Bounds bounds{s.maxBoardRows, s.maxBoardCols};
    const int tolerance = std::max(1, static_cast<int>(std::lround(plan.cells * 0.08)));
    const int wanted = std::max(1, s.candidates);
    const int boardsPerKind = std::max(1, s.boardsPerLevel / static_cast<int>(kinds.size()));
    for (int k = rnd.Weighted(weights); k >= 0 && boards.empty(); k = rnd.Weighted(weights)) {
        weights[k] = 0;
        int misses = 0;
        for (int b = 0; b < boardsPerKind && static_cast<int>(boards.size()) < wanted && misses < 3;
             ++b) {
            std::optional<std::vector<GridCell>> board =
                BoardShapes::Make(kinds[k]->name, plan.cells, plan.cells - tolerance,
                                  std::min(plan.cells + tolerance, s.maxCells), bounds, rnd);
            if (!board) {
                // Some outlines come only in some sizes (a triangle has a square number of
                // cells).
                ++misses;
                continue;
            }
            if (pictures.Find(*board) >= 0) {
                // A few pictures are plain outlines; a level shows them only as pictures, so
                // that the rules on pictures hold for every board that is one.
                continue;
            }
            std::vector<Cut> cuts =
                UniqueCuts(*board, CutOptions(plan, s), 1, s.cutsPerBoard, s.nodeBudget, rnd);
            if (!cuts.empty()) {
                boards.push_back({kinds[k]->name, std::move(*board), std::move(cuts)});
            }
        }
    }
    return boards;
}

// The picture's board, as the plan turns it, with as many cuts as the level wants.
std::vector<CutBoard> PictureBoards(const LevelPlan& plan, const Picture& picture,
                                    const GeneratorSettings& s, Random& rnd) {
    std::vector<GridCell> board =
        plan.mirrored ? PictureLibrary::Mirrored(picture.cells) : picture.cells;
    // A picture has one board, so it takes as many cuts as a level tries on a few outlines.
    const int wanted = std::max(1, s.candidates);
    std::vector<Cut> cuts = UniqueCuts(board, CutOptions(plan, s), wanted,
                                       8 * wanted * s.cutsPerBoard, s.nodeBudget, rnd);
    std::vector<CutBoard> boards;
    if (!cuts.empty()) {
        boards.push_back({picture.name, std::move(board), std::move(cuts)});
    }
    return boards;
}

Pieces Decoys(const Pieces& real, const std::vector<GridCell>& board, const LevelPlan& plan,
              int maxPieceRows, Random& rnd) {
    Pieces decoys;
    Pieces shapes = real;
    for (int attempt = 0; attempt < 400 && static_cast<int>(decoys.size()) < plan.decoys;
         ++attempt) {
        const std::vector<GridCell>& base = real[rnd.Below(static_cast<int>(real.size()))];
        std::optional<std::vector<GridCell>> decoy = Mutate(base, board, rnd);
        if (!decoy || static_cast<int>(decoy->size()) < plan.minPieceCells ||
            static_cast<int>(decoy->size()) > plan.maxPieceCells ||
            CellPattern::RowSpan(*decoy) > maxPieceRows || !Unlike(*decoy, shapes)) {
            continue;
        }
        shapes.push_back(*decoy);
        decoys.push_back(std::move(*decoy));
    }
    return decoys;
}

// The level's pieces: real ones in reading order of their first cells, then the decoys, with
// a fresh order of the sprite sets for every level.
std::vector<LevelPiece> Assemble(const Pieces& real, const Pieces& decoys, int maxPieces,
                                 Random& rnd) {
    std::vector<int> ids(maxPieces);
    for (int i = 0; i < maxPieces; ++i) {
        ids[i] = i + 1;
    }
    rnd.Shuffle(ids);
    std::vector<LevelPiece> pieces;
    for (const std::vector<GridCell>& cells : real) {
        pieces.push_back({ids[pieces.size()], true, cells});
    }
    for (const std::vector<GridCell>& cells : decoys) {
        pieces.push_back({ids[pieces.size()], false, cells});
    }
    return pieces;
}

// The level of a cut: its decoys added, its pieces given sprite sets, measured.
std::optional<GeneratedLevel> Finish(const LevelPlan& plan, const CutBoard& board, const Cut& cut,
                                     const GeneratorSettings& s, Random& rnd) {
    const Pieces decoys = Decoys(cut.pieces, board.board, plan, s.maxPieceRows, rnd);
    const LevelReadResult read =
        LevelFile::Interpret(LevelFile::AssetName(plan.level),
                             LevelFile::ToRecords(Assemble(cut.pieces, decoys, s.maxPieces, rnd)));
    if (!read.ok()) {
        return std::nullopt;
    }
    const LevelMeasure measure = LevelMeasure::Of(LevelSolver(*read.level), s.nodeBudget);
    if (measure.effort >= s.nodeBudget) {
        // The checks measure without a budget; a level that needs more is left out.
        return std::nullopt;
    }
    GeneratedLevel g;
    g.level = *read.level;
    g.plan = plan;
    g.board = board.name;
    g.nodes = cut.nodes;
    g.effort = measure.effort;
    g.openPieces = measure.openPieces;
    g.placementsPerPiece = measure.placementsPerPiece;
    return g;
}

}  // namespace

LevelGenerator::LevelGenerator(GeneratorSettings settings, PictureLibrary pictures)
    : settings_(std::move(settings)), pictures_(std::move(pictures)) {
    for (int level = 1; level <= settings_.levels; ++level) {
        curves_.push_back(CurvePlan(level));
    }
    plans_ = curves_;
    PlanPictures();
}

LevelPlan LevelGenerator::CurvePlan(int level) const {
    const GeneratorSettings& s = settings_;
    Random rnd(Random::Mix(static_cast<std::uint64_t>(s.seed), static_cast<std::uint64_t>(level)));
    const double t = s.levels > 1 ? static_cast<double>(level - 1) / (s.levels - 1) : 1.0;
    const double u = std::pow(std::clamp(t, 0.0, 1.0), static_cast<double>(s.climbExponent));

    LevelPlan plan;
    plan.level = level;
    plan.hard = s.hardEvery > 0 && level % s.hardEvery == 0;
    const double pieces = s.firstPieces + (s.lastPieces - s.firstPieces) * u +
                          (rnd.Unit() - 0.5) * 2.0 * s.pieceJitter;
    const double cells = (s.firstCells + (s.lastCells - s.firstCells) * u) *
                         (1.0 + (rnd.Unit() - 0.5) * 2.0 * s.cellJitter);
    plan.pieces = std::max(2, static_cast<int>(std::lround(pieces)));
    plan.cells = static_cast<int>(std::lround(cells));
    if (plan.hard) {
        plan.pieces += s.hardExtraPieces;
        plan.cells = static_cast<int>(std::lround(plan.cells * s.hardCellFactor));
    }
    plan.pieces = std::min(plan.pieces, s.maxPieces);

    if (level >= s.firstDecoyLevel) {
        const double span = std::max(1, s.levels - s.firstDecoyLevel);
        const double d =
            s.firstDecoys + (s.lastDecoys - s.firstDecoys) * (level - s.firstDecoyLevel) / span;
        plan.decoys = rnd.RoundRandomly(d);
    }
    if (plan.hard) {
        plan.decoys += s.hardExtraDecoys;
    }
    FitPieceSizes(plan);
    return plan;
}

// Pieces grow with the boards: between half and one and a half times the mean size. An outline
// is drawn at a size the pieces can make up; a picture's size is its own.
void LevelGenerator::FitPieceSizes(LevelPlan& plan) const {
    const GeneratorSettings& s = settings_;
    const double mean = static_cast<double>(plan.cells) / plan.pieces;
    plan.minPieceCells =
        std::clamp(static_cast<int>(std::floor(mean * 0.55)), s.minPieceCells, s.maxPieceCells);
    plan.maxPieceCells = std::clamp(static_cast<int>(std::ceil(mean * 1.5)), plan.minPieceCells + 1,
                                    s.maxPieceCells);
    if (plan.picture < 0) {
        plan.cells = std::clamp(plan.cells, plan.pieces * plan.minPieceCells,
                                std::min(s.maxCells, plan.pieces * plan.maxPieceCells));
    }
    plan.decoys = std::clamp(plan.decoys, 0, s.maxPieces - plan.pieces);
}

// Every hard level shows a picture; of each run of hardEvery levels, the share of outline
// levels is drawn at random among the others, from firstOutlineLevel on.
void LevelGenerator::PlanPictures() {
    const GeneratorSettings& s = settings_;
    if (pictures_.pictures().empty() || s.pictureShare <= 0) {
        return;
    }
    const int block = s.hardEvery > 0 ? s.hardEvery : 10;
    std::vector<bool> picture(plans_.size(), true);
    for (int first = 1; first <= s.levels; first += block) {
        const int last = std::min(s.levels, first + block - 1);
        const int outlines = static_cast<int>(
            std::lround((1.0 - std::min(1.0f, s.pictureShare)) * (last - first + 1)));
        std::vector<int> eligible;
        for (int level = std::max(first, s.firstOutlineLevel); level <= last; ++level) {
            if (!plans_[level - 1].hard) {
                eligible.push_back(level);
            }
        }
        Random rnd(
            Random::Mix(static_cast<std::uint64_t>(s.seed) + 2, static_cast<std::uint64_t>(first)));
        rnd.Shuffle(eligible);
        for (int i = 0; i < std::min(outlines, static_cast<int>(eligible.size())); ++i) {
            picture[eligible[i] - 1] = false;
        }
    }
    std::vector<int> lastUse(pictures_.pictures().size(), 0);
    std::vector<int> uses(pictures_.pictures().size(), 0);
    for (LevelPlan& plan : plans_) {
        if (!picture[plan.level - 1]) {
            continue;
        }
        Random rnd(Random::Mix(static_cast<std::uint64_t>(s.seed) + 3,
                               static_cast<std::uint64_t>(plan.level)));
        // Two pictures, so that the climb can take the other one when the first comes out too
        // easy or too hard.
        const int first = PickPicture(plan, lastUse, uses, rnd);
        if (first < 0) {
            continue;
        }
        lastUse[first] = plan.level;
        ++uses[first];
        // The other one is kept back too, but counts as shown only where it is the first.
        const int other = PickPicture(plan, lastUse, uses, rnd);
        if (other >= 0) {
            lastUse[other] = plan.level;
        }
        const bool mirrored = rnd.Chance(0.5);
        plan = FitToPicture(curves_[plan.level - 1], first, mirrored);
        plan.otherPicture = other;
    }
}

// The curve's plan on a picture: the picture's own number of cells in the curve's number of
// pieces, as far as the pieces' sizes allow.
LevelPlan LevelGenerator::FitToPicture(LevelPlan plan, int picture, bool mirrored) const {
    const GeneratorSettings& s = settings_;
    const int cells = static_cast<int>(pictures_.pictures()[picture].cells.size());
    plan.picture = picture;
    plan.mirrored = mirrored;
    plan.cells = cells;
    plan.pieces = std::clamp(plan.pieces, (cells + s.maxPieceCells - 1) / s.maxPieceCells,
                             std::min(s.maxPieces, cells / s.minPieceCells));
    FitPieceSizes(plan);
    return plan;
}

// The free picture nearest the plan's size (by ratio), pictures shown less often before others
// of about the same size, ties broken at random; -1 when every picture was shown within the gap.
int LevelGenerator::PickPicture(const LevelPlan& plan, const std::vector<int>& lastUse,
                                const std::vector<int>& uses, Random& rnd) const {
    const GeneratorSettings& s = settings_;
    int best = -1;
    double bestScore = 0;
    for (std::size_t p = 0; p < pictures_.pictures().size(); ++p) {
        const int cells = static_cast<int>(pictures_.pictures()[p].cells.size());
        const bool free = lastUse[p] == 0 || plan.level - lastUse[p] >= s.pictureGap;
        if (!free || cells > s.maxPieces * s.maxPieceCells || cells < 2 * s.minPieceCells) {
            continue;
        }
        // A hard level takes a picture at least as large as its plan when there is one.
        const double smaller = plan.hard && cells < plan.cells ? 1.0 : 0.0;
        const double score = std::abs(std::log(static_cast<double>(cells) / plan.cells)) +
                             0.06 * uses[p] + smaller + rnd.Unit() * 0.08;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(p);
            bestScore = score;
        }
    }
    return best;
}

// The plan and its neighbours in number of pieces: up to pieceSpread fewer (not on a hard
// level, which is to be a peak) and up to twice as many more, since boards with narrow parts
// leave pieces few places and need more of them to be as hard.
std::vector<LevelPlan> LevelGenerator::PieceVariants(const LevelPlan& plan) const {
    const GeneratorSettings& s = settings_;
    std::vector<int> counts;
    for (int step = 1; step <= s.pieceSpread; ++step) {
        counts.insert(counts.end(), {plan.pieces + 2 * step - 1, plan.pieces + 2 * step});
        if (!plan.hard) {
            counts.push_back(plan.pieces - step);
        }
    }
    std::vector<LevelPlan> variants = {plan};
    for (int pieces : counts) {
        LevelPlan v = plan;
        v.pieces = pieces;
        if (pieces < 2 || pieces + v.decoys > s.maxPieces || v.cells > pieces * s.maxPieceCells ||
            v.cells < pieces * s.minPieceCells) {
            continue;
        }
        FitPieceSizes(v);
        if (v.cells >= pieces * v.minPieceCells && v.cells <= pieces * v.maxPieceCells) {
            variants.push_back(v);
        }
    }
    return variants;
}

std::vector<GeneratedLevel> LevelGenerator::Candidates(int level) const {
    const GeneratorSettings& s = settings_;
    std::vector<GeneratedLevel> candidates;
    Random rnd(
        Random::Mix(static_cast<std::uint64_t>(s.seed) + 1, static_cast<std::uint64_t>(level)));
    std::vector<LevelPlan> options = {Plan(level)};
    if (Plan(level).otherPicture >= 0) {
        options.push_back(
            FitToPicture(curves_[level - 1], Plan(level).otherPicture, Plan(level).mirrored));
    }
    for (const LevelPlan& option : options) {
        for (const LevelPlan& plan : PieceVariants(option)) {
            const std::vector<CutBoard> boards =
                plan.picture >= 0 ? PictureBoards(plan, pictures_.pictures()[plan.picture], s, rnd)
                                  : OutlineBoards(plan, s, pictures_, rnd);
            for (const CutBoard& board : boards) {
                for (const Cut& cut : board.cuts) {
                    std::optional<GeneratedLevel> g = Finish(plan, board, cut, s, rnd);
                    if (g) {
                        g->planned = plan.pieces == option.pieces;
                        candidates.push_back(std::move(*g));
                    }
                }
            }
        }
    }
    return candidates;
}

}  // namespace Game
