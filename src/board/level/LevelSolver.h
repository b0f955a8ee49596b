#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/level/Completion.h"
#include "board/level/Level.h"
#include "board/level/Placement.h"
#include "board/level/SolveResult.h"

namespace Game {

// Fills a board with its pieces by exact cover. A filling covers every board cell once, places
// every real piece once as a translation of its own cells onto cells of matching orientation,
// and may use decoys or not. Since the board of a level is the union of its real pieces, a full
// filling of a level never holds a decoy.
class LevelSolver {
public:
    LevelSolver(std::vector<GridCell> board, std::vector<LevelPiece> pieces);
    explicit LevelSolver(const Level& level);

    const std::vector<GridCell>& board() const { return board_; }
    const std::vector<LevelPiece>& pieces() const { return pieces_; }

    // Every translation of the piece onto the empty board, in board order of its lowest cell.
    const std::vector<Placement>& PlacementsOf(int piece) const { return placements_[piece]; }

    // Distinct fillings up to limit (2 proves a filling unique), with each one found. A node
    // budget above 0 stops a search that grows too long.
    SolveResult Solve(std::int64_t limit, std::int64_t nodeBudget = 0) const;

    // How much trying a player's way of solving takes: placements tried until the first
    // filling, by a search that takes one piece at a time, the one with the fewest places left
    // first, and that notices a cell nothing can cover only when it runs out of pieces.
    std::int64_t TrialEffort(std::int64_t nodeBudget = 0) const;

    // The placements of the pieces not yet on the board that finish it, with the given pieces
    // left on the board cells they lie on (their offsets are not read); none when it cannot be
    // finished from there (a piece lies wrong, a decoy takes board cells, or a placement given
    // is not on free board cells). An empty list means the board is already finished.
    std::optional<std::vector<Placement>> Complete(const std::vector<Placement>& placed) const;
    // The same within a budget of nodeBudget placements tried (0: none), saying whether the
    // search gave up before it knew.
    Completion CompleteWithin(const std::vector<Placement>& placed, std::int64_t nodeBudget) const;

private:
    int BoardIndex(GridCoord c) const;
    SolveResult Run(const std::vector<bool>& occupied, const std::vector<bool>& onBoard,
                    std::int64_t limit, std::int64_t nodeBudget, bool pieceFirst) const;

    std::vector<GridCell> board_;
    std::vector<LevelPiece> pieces_;
    std::unordered_map<GridCoord, int> boardIndex_;
    std::vector<std::vector<Placement>> placements_;
    std::vector<std::vector<int>> placementKeys_;  // board index of each placement's lowest cell
    // Pieces of the same shape, real ones first; and each piece's group, or -1.
    std::vector<std::vector<int>> copyGroups_;
    std::vector<int> copyGroup_;
};

}  // namespace Game
