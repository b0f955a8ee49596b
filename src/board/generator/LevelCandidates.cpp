#include "board/generator/LevelCandidates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "board/generator/BoardShapes.h"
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
                                     const GeneratorSettings& s, bool keepHardest, Random& rnd) {
    const Pieces decoys = Decoys(cut.pieces, board.board, plan, s.maxPieceRows, rnd);
    const LevelReadResult read =
        LevelFile::Interpret(LevelFile::AssetName(plan.level),
                             LevelFile::ToRecords(Assemble(cut.pieces, decoys, s.maxPieces, rnd)));
    if (!read.ok()) {
        return std::nullopt;
    }
    const LevelMeasure measure = LevelMeasure::Of(LevelSolver(*read.level), s.nodeBudget);
    if (measure.effort >= s.nodeBudget && !keepHardest) {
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

std::vector<GeneratedLevel> LevelCandidates::Of(const LevelPlan& plan, const GeneratorSettings& s,
                                                const PictureLibrary& pictures, Random& rnd,
                                                Hardest hardest) {
    std::vector<GeneratedLevel> levels;
    const std::vector<CutBoard> boards =
        plan.picture >= 0 ? PictureBoards(plan, pictures.pictures()[plan.picture], s, rnd)
                          : OutlineBoards(plan, s, pictures, rnd);
    for (const CutBoard& board : boards) {
        for (const Cut& cut : board.cuts) {
            std::optional<GeneratedLevel> g =
                Finish(plan, board, cut, s, hardest == Hardest::Keep, rnd);
            if (g) {
                levels.push_back(std::move(*g));
            }
        }
    }
    return levels;
}

}  // namespace Game
