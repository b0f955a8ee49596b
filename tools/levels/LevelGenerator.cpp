/*
 * Turns a level number into a finished level in two stages: Plan fixes the sizes and counts, then
 * Generate searches for a board and a cut that meet them. The search collects cuts with a single
 * filling as candidates, picks one by effort, changes its pieces into decoys and hands out the
 * ids. Both stages draw from random streams seeded by the settings and the level number, so the
 * order of the draws is part of the result: an added, dropped or moved draw changes the levels
 * that come out. Sizes that Plan sets are relied on later, above all that real pieces and decoys
 * together stay within maxPieces.
 */
#include "levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/CellPattern.h"
#include "board/LevelFile.h"
#include "board/LevelSolver.h"
#include "board/TriangleGrid.h"
#include "levels/BoardShapes.h"
#include "levels/PieceCutter.h"
#include "levels/Random.h"

namespace Game {

namespace {

// A cut with exactly one filling. freedom is the mean number of placements per real piece and
// orders candidates of equal effort.
struct Candidate {
    std::string kind;
    std::vector<GridCell> board;
    std::vector<std::vector<GridCell>> pieces;
    std::int64_t nodes = 0;
    std::int64_t effort = 0;
    double freedom = 0;
};

// True when no shape in the list matches, so also for an empty list.
bool Unlike(const std::vector<GridCell>& cells, const std::vector<std::vector<GridCell>>& others) {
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
    // Neighbours come as coordinates; this map turns them into cells and drops those off the
    // board.
    std::map<GridCoord, GridCell> onBoard;
    for (const GridCell& c : board) {
        onBoard.emplace(c.coord, c);
    }
    std::vector<GridCell> cells = piece;
    const int op = rnd.Below(3);  // 0 move a cell, 1 add one, 2 take one away
    if (op != 1) {
        cells.erase(cells.begin() + rnd.Below(static_cast<int>(cells.size())));
        // Connection is tested before a moved cell is put back, so a move is refused when taking
        // the cell out splits the piece, even if the new place would join it again.
        if (cells.empty() || !CellPattern::IsConnected(cells)) {
            return std::nullopt;
        }
    }
    if (op != 2) {
        std::vector<GridCell> options;
        for (const GridCell& c : cells) {
            for (GridCoord n : TriangleGrid::EdgeNeighbours(c)) {
                auto it = onBoard.find(n);
                // Cells of other real pieces count as options too. After a removal the cell just
                // taken can be drawn again, which gives back the real piece; Generate then turns
                // that down through Unlike.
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

}  // namespace

LevelGenerator::LevelGenerator(GeneratorSettings settings) : settings_(std::move(settings)) {}

LevelPlan LevelGenerator::Plan(int level) const {
    const GeneratorSettings& s = settings_;
    Random rnd(Random::Mix(static_cast<std::uint64_t>(s.seed), static_cast<std::uint64_t>(level)));
    // Runs from 0 at level 1 to 1 at the last level. The exponent bends the climb: with 2, the
    // halfway level has t = 0.5 but u = 0.25, so it gets a quarter of the growth.
    const double t = s.levels > 1 ? static_cast<double>(level - 1) / (s.levels - 1) : 1.0;
    const double u = std::pow(std::clamp(t, 0.0, 1.0), static_cast<double>(s.climbExponent));

    LevelPlan plan;
    plan.level = level;
    plan.hard = s.hardEvery > 0 && level % s.hardEvery == 0;
    const double pieces = s.firstPieces + (s.lastPieces - s.firstPieces) * u +
                          (rnd.Unit() - 0.5) * 2.0 * s.pieceJitter;
    // Piece jitter is added as a number of pieces, cell jitter is a share of the size: a Unit of
    // 0.75 with cellJitter 0.1 turns 40 cells into 42.
    const double cells = (s.firstCells + (s.lastCells - s.firstCells) * u) *
                         (1.0 + (rnd.Unit() - 0.5) * 2.0 * s.cellJitter);
    plan.pieces = std::max(2, static_cast<int>(std::lround(pieces)));
    plan.cells = static_cast<int>(std::lround(cells));
    if (plan.hard) {
        plan.pieces += s.hardExtraPieces;
        plan.cells = static_cast<int>(std::lround(plan.cells * s.hardCellFactor));
    }
    // Capped after the hard level's extra pieces, so the limit holds there too and the mean below
    // uses the final count.
    plan.pieces = std::min(plan.pieces, s.maxPieces);

    // Pieces grow with the boards: between half and one and a half times the mean size.
    const double mean = static_cast<double>(plan.cells) / plan.pieces;
    // For 40 cells in 8 pieces the mean is 5, which gives 2 to 8 cells a piece before the
    // settings' limits apply.
    plan.minPieceCells =
        std::clamp(static_cast<int>(std::floor(mean * 0.55)), s.minPieceCells, s.maxPieceCells);
    plan.maxPieceCells = std::clamp(static_cast<int>(std::ceil(mean * 1.5)), plan.minPieceCells + 1,
                                    s.maxPieceCells);
    // The board must be one that this many pieces can fill: 8 pieces of 2 to 8 cells need 16 to 64
    // cells, or up to maxCells if that is less.
    plan.cells = std::clamp(plan.cells, plan.pieces * plan.minPieceCells,
                            std::min(s.maxCells, plan.pieces * plan.maxPieceCells));

    if (level >= s.firstDecoyLevel) {
        // At least 1, so the division holds when decoys start at the last level.
        const double span = std::max(1, s.levels - s.firstDecoyLevel);
        const double d =
            s.firstDecoys + (s.lastDecoys - s.firstDecoys) * (level - s.firstDecoyLevel) / span;
        plan.decoys = rnd.RoundRandomly(d);
    }
    if (plan.hard) {
        // Added outside the test above, so a hard level before firstDecoyLevel gets these as well.
        plan.decoys += s.hardExtraDecoys;
    }
    // Generate takes one id per piece from a list of maxPieces, so decoys get only the room the
    // real pieces leave.
    plan.decoys = std::clamp(plan.decoys, 0, s.maxPieces - plan.pieces);
    return plan;
}

// Returns nothing when no outline kind is open at this level, no board gives a cut with one
// filling, or the level reader refuses the result.
std::optional<GeneratedLevel> LevelGenerator::Generate(int level) const {
    const GeneratorSettings& s = settings_;
    const LevelPlan plan = Plan(level);
    // Seeded apart from Plan's stream, so a change in the number of draws there does not shift the
    // draws here.
    Random rnd(
        Random::Mix(static_cast<std::uint64_t>(s.seed) + 1, static_cast<std::uint64_t>(level)));

    std::vector<const BoardKind*> kinds;
    std::vector<double> weights;
    for (const BoardKind& kind : s.kinds) {
        if (kind.fromLevel <= level && kind.weight > 0) {
            kinds.push_back(&kind);
            weights.push_back(kind.weight);
        }
    }
    if (kinds.empty()) {
        return std::nullopt;
    }

    const BoardShapes::Bounds bounds{s.maxBoardRows, s.maxBoardCols};
    // 8 % of the cells but at least 1: a plan of 40 accepts boards of 37 to 43 cells.
    const int tolerance = std::max(1, static_cast<int>(std::lround(plan.cells * 0.08)));
    PieceCutter::Options cut;
    cut.pieces = plan.pieces;
    cut.minCells = plan.minPieceCells;
    cut.maxCells = plan.maxPieceCells;
    cut.maxRows = s.maxPieceRows;

    GeneratedLevel result;
    result.plan = plan;
    // The level's outline kind is drawn first, by weight; a kind that cannot make a level of
    // this size gives way to the next one drawn.
    std::vector<Candidate> candidates;
    const int wanted = std::max(1, s.candidates);
    const int boardsPerKind = std::max(1, s.boardsPerLevel / static_cast<int>(kinds.size()));
    // The drawn kind's weight is set to 0 so that it is not tried twice; a negative index ends the
    // loop. As it also stops at the first kind with a candidate, all candidates share one kind.
    for (int k = rnd.Weighted(weights); k >= 0 && candidates.empty(); k = rnd.Weighted(weights)) {
        weights[k] = 0;
        const std::string& kind = kinds[k]->name;
        int misses = 0;
        for (int b = 0;
             b < boardsPerKind && static_cast<int>(candidates.size()) < wanted && misses < 3; ++b) {
            ++result.boardsTried;
            std::optional<std::vector<GridCell>> board =
                BoardShapes::Make(kind, plan.cells, plan.cells - tolerance,
                                  std::min(plan.cells + tolerance, s.maxCells), bounds, rnd);
            if (!board) {
                // Some outlines come only in some sizes (a triangle has a square number of
                // cells).
                ++misses;
                continue;
            }
            for (int c = 0; c < s.cutsPerBoard; ++c) {
                ++result.cutsTried;
                std::optional<std::vector<std::vector<GridCell>>> pieces =
                    PieceCutter::Cut(*board, cut, rnd);
                if (!pieces) {
                    continue;
                }
                std::vector<LevelPiece> real;
                for (const std::vector<GridCell>& cells : *pieces) {
                    real.push_back({0, true, cells});
                }
                const LevelSolver solver(*board, real);
                // A second filling is enough to reject a cut. With the budget exceeded, one
                // filling found does not prove that there is no other.
                const SolveResult solved = solver.Solve(2, s.nodeBudget);
                if (solved.fillings != 1 || solved.budgetExceeded) {
                    continue;
                }
                Candidate candidate{
                    kind, *board, *pieces, solved.nodes, solver.TrialEffort(s.nodeBudget), 0};
                std::size_t placements = 0;
                for (std::size_t p = 0; p < real.size(); ++p) {
                    placements += solver.PlacementsOf(static_cast<int>(p)).size();
                }
                candidate.freedom = static_cast<double>(placements) / real.size();
                candidates.push_back(std::move(candidate));
                // One cut per board is enough; further candidates come from other boards.
                break;
            }
        }
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    // Harder levels take harder candidates: a normal level's pick climbs from the easier end of
    // its candidates to the harder one over the game, a hard level takes the hardest.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         return a.effort != b.effort ? a.effort < b.effort : a.freedom < b.freedom;
                     });
    // With 6 candidates, a normal level takes index 1 at the start of the game and 4 at its end; a
    // hard level takes 5.
    const double t = s.levels > 1 ? static_cast<double>(level - 1) / (s.levels - 1) : 1.0;
    const std::size_t pick =
        plan.hard
            ? candidates.size() - 1
            : static_cast<std::size_t>(std::lround((0.2 + 0.6 * t) * (candidates.size() - 1)));
    const Candidate& chosen = candidates[pick];

    // Real pieces in reading order of their first cells; then the decoys.
    std::vector<std::vector<GridCell>> real = chosen.pieces;
    std::sort(real.begin(), real.end());
    std::vector<std::vector<GridCell>> decoys;
    // Holds the real shapes and the decoys accepted so far, so a decoy repeats neither.
    std::vector<std::vector<GridCell>> shapes = real;
    // The attempts are bounded, so a level can end with fewer decoys than planned; result.plan
    // keeps the planned number.
    for (int attempt = 0; attempt < 400 && static_cast<int>(decoys.size()) < plan.decoys;
         ++attempt) {
        const std::vector<GridCell>& base = real[rnd.Below(static_cast<int>(real.size()))];
        std::optional<std::vector<GridCell>> decoy = Mutate(base, chosen.board, rnd);
        if (!decoy || static_cast<int>(decoy->size()) < plan.minPieceCells ||
            static_cast<int>(decoy->size()) > plan.maxPieceCells ||
            CellPattern::RowSpan(*decoy) > s.maxPieceRows || !Unlike(*decoy, shapes)) {
            continue;
        }
        shapes.push_back(*decoy);
        decoys.push_back(std::move(*decoy));
    }

    // Colours: a fresh order of the sprite sets for every level.
    std::vector<int> ids(s.maxPieces);
    for (int i = 0; i < s.maxPieces; ++i) {
        ids[i] = i + 1;
    }
    rnd.Shuffle(ids);
    std::vector<LevelPiece> pieces;
    for (const std::vector<GridCell>& cells : real) {
        // The current size serves as the next index into the shuffled ids, and the decoys carry on
        // from there, so no id is given twice.
        pieces.push_back({ids[pieces.size()], true, cells});
    }
    for (const std::vector<GridCell>& cells : decoys) {
        pieces.push_back({ids[pieces.size()], false, cells});
    }

    // The pieces go through the level file's records and its reader, so the level returned is the
    // one read back from them.
    const LevelReadResult read =
        LevelFile::Interpret(LevelFile::AssetName(level), LevelFile::ToRecords(pieces));
    if (!read.ok()) {
        return std::nullopt;
    }
    result.level = *read.level;
    result.kind = chosen.kind;
    result.nodes = chosen.nodes;
    result.effort = chosen.effort;
    result.placementsPerPiece = chosen.freedom;
    return result;
}

}  // namespace Game
