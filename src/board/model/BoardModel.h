#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "board/level/Level.h"
#include "board/level/Placement.h"
#include "board/model/CellState.h"
#include "board/model/DropResult.h"
#include "board/model/HintStep.h"
#include "board/model/PieceState.h"

namespace Game {

// The rules of one level on the board, in plain C++: the board cells, the pieces and where each
// lies, the drop test, the win rule, hints and decoys. It knows nothing of the screen: the
// battle scene shows it and feeds it the player's moves, and tests play it on its own.
//
// Cells are numbered in board order (the real pieces' cells in record and cell order), pieces
// in file order; deal() is the order in which the pieces were dealt into the tray, the order in
// which hints and decoy removal take them. A piece or cell number out of range is a fault of
// the caller and throws std::out_of_range.
class BoardModel {
public:
    // The deal is the same on every load of a level.
    static constexpr std::uint32_t kShuffleSeed = 1000;

    BoardModel() = default;
    // The level as the reader returned it.
    explicit BoardModel(const Level& level);

    const std::vector<CellState>& cells() const { return cells_; }
    const std::vector<PieceState>& pieces() const { return pieces_; }
    const CellState& cell(int index) const { return cells_.at(static_cast<std::size_t>(index)); }
    const PieceState& piece(int index) const { return pieces_.at(static_cast<std::size_t>(index)); }
    const std::vector<int>& deal() const { return deal_; }
    // The board cell at that coordinate, or -1.
    int CellAt(GridCoord coord) const;

    // over(i, cell): whether the piece's cell i lies over that board cell as it is drawn.
    using Over = std::function<bool(std::size_t, int)>;

    // The drop test. It lands when each cell of the piece lies over a free board cell of its
    // own orientation (the first such one in board order counts; over is asked only about free
    // cells of that orientation) and consecutive cells land as far apart as the piece's own: the
    // piece lands as a translation of itself. For the preview (isHighLight) a board cell may be
    // counted once only.
    DropResult CheckPlaceDown(int piece, const Over& over, bool isHighLight) const;
    // The piece covers the board cells (one per cell of it, in its cell order).
    void Place(int piece, const std::vector<int>& boxes, bool inRightPlace);
    // The piece leaves the board: its cells are free, it is neither placed nor in its right
    // place. Nothing happens to a piece that is not on the board.
    void TakeOff(int piece);

    // Won: every real piece on its own cells, or every real piece on the board and no board cell
    // free (decoys are never counted).
    bool CheckWin() const;
    bool CheckAllInRight() const;
    bool CheckAllPlaced() const;
    bool CheckAllFill() const;

    // The next hint: replays the earlier hints of the real pieces not in their right place, in
    // dealt order, and marks the first real piece not yet hinted that is not in its right place.
    HintStep GetTips();

    bool CheckHasVirtualShape() const;
    // The first decoy, in dealt order, that can still be removed; -1 when there is none.
    int NextRemovableDecoy() const;
    // Removes the decoy: off the board, and never to be picked up again in this level.
    void CullVirtual(int piece);
    // True while some decoy can still be removed.
    bool CanRemoveVirtualShape() const;
    // The pieces on the board, in dealt order.
    std::vector<int> PlacedPieces() const;

    // The board as the solver takes it: its cells, the pieces in dealt order, and the pieces on
    // the board by their place in the deal with the coordinates they cover.
    std::vector<GridCell> BoardCells() const;
    std::vector<LevelPiece> DealtPieces() const;
    std::vector<Placement> DealtPlacements() const;

private:
    PieceState& Piece(int index) { return pieces_.at(static_cast<std::size_t>(index)); }

    std::vector<CellState> cells_;
    std::unordered_map<GridCoord, int> index_;
    std::vector<PieceState> pieces_;
    std::vector<int> deal_;
};

}  // namespace Game
