/*
 * Keeps a level's rules as two linked records: which board cells are filled, and which cells each
 * piece covers. Place and TakeOff are what change both, and they change them together, so a cell's
 * flag and the piece's placeBoxes stay in step. CheckPlaceDown only tests a drop, and its result
 * has the form Place takes. The win checks read the flags that Place and TakeOff leave behind.
 * Hints, decoy removal and the exports for the solver walk the pieces through deal_, a shuffled
 * list of piece numbers, while pieces_ itself keeps file order.
 */
#include "board/model/BoardModel.h"

#include <algorithm>
#include <numeric>

#include "board/level/FixedShuffle.h"

namespace Game {

BoardModel::BoardModel(const Level& level) {
    cells_.reserve(level.boardCells.size());
    for (const GridCell& cell : level.boardCells) {
        // The size before the push is the number the new cell is about to get. With a coordinate
        // listed twice, emplace keeps the first number.
        index_.emplace(cell.coord, static_cast<int>(cells_.size()));
        cells_.push_back({cell.coord, cell.fliped, false});
    }
    pieces_.reserve(level.pieces.size());
    for (const LevelPiece& piece : level.pieces) {
        PieceState state;
        state.shapeID = piece.id;
        state.Real = piece.real;
        state.cells = piece.cells;
        pieces_.push_back(std::move(state));
    }
    deal_.resize(pieces_.size());
    // Starts from 0, 1, 2 and so on, so the shuffle only reorders valid piece numbers and each
    // piece stays in the deal exactly once.
    std::iota(deal_.begin(), deal_.end(), 0);
    FixedShuffle::Shuffle(deal_, kShuffleSeed);
}

int BoardModel::CellAt(GridCoord coord) const {
    const auto it = index_.find(coord);
    return it == index_.end() ? -1 : it->second;
}

DropResult BoardModel::CheckPlaceDown(int piece, const Over& over, bool isHighLight) const {
    const std::vector<GridCell>& own = this->piece(piece).cells;
    DropResult result;
    std::size_t matched = 0;
    GridCoord last;
    GridCoord step;
    for (std::size_t i = 0; i < own.size(); ++i) {
        // The first cell has no predecessor, so its want is the default coordinate, which equals
        // the still untouched step, and the cell passes the comparison below.
        const GridCoord want = i > 0 ? own[i].coord - own[i - 1].coord : GridCoord();
        int landing = -1;
        for (std::size_t j = 0; j < cells_.size() && landing < 0; ++j) {
            const CellState& candidate = cells_[j];
            if (!candidate.Filled && candidate.Fliped == own[i].fliped &&
                over(i, static_cast<int>(j))) {
                landing = static_cast<int>(j);
            }
        }
        // A cell without a landing leaves matched short, so the piece can no longer land; the loop
        // goes on only to collect the remaining cells that do match.
        if (landing < 0) {
            continue;
        }
        const CellState& board = cell(landing);
        // For a piece on (2,3), (2,4) dropped over (4,5), (4,6), both step and want are (0,1), so
        // it lands, but not in its right place.
        if (i > 0) {
            step = board.rowAndCol - last;
        }
        last = board.rowAndCol;
        if (step != want) {
            continue;
        }
        if (isHighLight &&
            std::find(result.cells.begin(), result.cells.end(), landing) != result.cells.end()) {
            continue;
        }
        result.cells.push_back(landing);
        ++matched;
        if (board.rowAndCol != own[i].coord) {
            result.inRightPlace = false;
        }
    }
    // Since a failed drop can leave some cells listed and inRightPlace still true, both mean
    // something only together with lands.
    result.lands = matched == own.size();
    return result;
}

void BoardModel::Place(int piece, const std::vector<int>& boxes, bool inRightPlace) {
    PieceState& state = Piece(piece);
    // Every cell is checked before any changes, so a wrong one leaves the board as it was.
    for (const int box : boxes) {
        // Called only for its range check, which throws on a bad number; the unchecked indexing in
        // the next loop relies on it.
        cell(box);
    }
    for (const int box : boxes) {
        cells_[static_cast<std::size_t>(box)].Filled = true;
        // Boxes are appended, so a piece already on the board has to go through TakeOff before it
        // is placed again.
        state.placeBoxes.push_back(box);
    }
    state.InRightPlace = inRightPlace;
    state.Placed = true;
}

void BoardModel::TakeOff(int piece) {
    PieceState& state = Piece(piece);
    state.InRightPlace = false;
    state.Placed = false;
    // The list is empty for a piece in the tray, which makes the call harmless there. It must be
    // read before it is cleared, as it is the only record of which cells to free.
    for (const int box : state.placeBoxes) {
        cells_.at(static_cast<std::size_t>(box)).Filled = false;
    }
    state.placeBoxes.clear();
}

bool BoardModel::CheckAllInRight() const {
    return std::all_of(pieces_.begin(), pieces_.end(),
                       [](const PieceState& p) { return !p.Real || p.InRightPlace; });
}

bool BoardModel::CheckAllPlaced() const {
    return std::all_of(pieces_.begin(), pieces_.end(),
                       [](const PieceState& p) { return !p.Real || p.Placed; });
}

bool BoardModel::CheckAllFill() const {
    return std::all_of(cells_.begin(), cells_.end(), [](const CellState& c) { return c.Filled; });
}

bool BoardModel::CheckWin() const {
    // The solution place wins at once; the second test also accepts another arrangement of the
    // real pieces that leaves no cell open.
    if (CheckAllInRight()) {
        return true;
    }
    return CheckAllPlaced() && CheckAllFill();
}

HintStep BoardModel::GetTips() {
    HintStep step;
    // With deal 2, 0, 1, all real and only 2 hinted so far, the step replays 2 and shows 0. The
    // loop stops there, so 1 waits for the next call.
    for (const int d : deal_) {
        PieceState& p = Piece(d);
        if (!p.Real || p.InRightPlace) {
            continue;
        }
        if (p.Tipsed) {
            step.replayed.push_back(d);
            continue;
        }
        p.Tipsed = true;
        step.shown = d;
        break;
    }
    // Computed after the new mark is set, so the call that shows the last outstanding piece
    // already answers true.
    step.allHinted = std::all_of(pieces_.begin(), pieces_.end(), [](const PieceState& p) {
        return !p.Real || p.InRightPlace || p.Tipsed;
    });
    return step;
}

bool BoardModel::CheckHasVirtualShape() const {
    return std::any_of(pieces_.begin(), pieces_.end(), [](const PieceState& p) { return !p.Real; });
}

int BoardModel::NextRemovableDecoy() const {
    // CullVirtual clears TouchEnable, so asking again after each removal moves on to the next
    // decoy in the deal.
    const auto next = std::find_if(deal_.begin(), deal_.end(),
                                   [&](int d) { return !piece(d).Real && piece(d).TouchEnable; });
    return next == deal_.end() ? -1 : *next;
}

void BoardModel::CullVirtual(int piece) {
    // Taking the piece off first frees the cells it covered; a decoy still in the tray only loses
    // its TouchEnable.
    TakeOff(piece);
    Piece(piece).TouchEnable = false;
}

bool BoardModel::CanRemoveVirtualShape() const {
    return NextRemovableDecoy() >= 0;
}

std::vector<int> BoardModel::PlacedPieces() const {
    std::vector<int> placed;
    std::copy_if(deal_.begin(), deal_.end(), std::back_inserter(placed),
                 [&](int d) { return piece(d).Placed; });
    return placed;
}

std::vector<GridCell> BoardModel::BoardCells() const {
    std::vector<GridCell> board;
    board.reserve(cells_.size());
    for (const CellState& c : cells_) {
        board.emplace_back(c.rowAndCol, c.Fliped);
    }
    return board;
}

std::vector<LevelPiece> BoardModel::DealtPieces() const {
    std::vector<LevelPiece> dealt;
    dealt.reserve(deal_.size());
    for (const int d : deal_) {
        const PieceState& p = piece(d);
        dealt.push_back({p.shapeID, p.Real, p.cells});
    }
    return dealt;
}

std::vector<Placement> BoardModel::DealtPlacements() const {
    std::vector<Placement> placed;
    for (std::size_t at = 0; at < deal_.size(); ++at) {
        const PieceState& p = piece(deal_[at]);
        if (!p.Placed) {
            continue;
        }
        Placement placement;
        // This is the position in the deal, matching the order of DealtPieces, whereas
        // PlacedPieces returns piece numbers. With deal 2, 0, 1 and piece 0 on the board, the
        // value here is 1 and there 0.
        placement.piece = static_cast<int>(at);
        for (const int box : p.placeBoxes) {
            placement.cells.push_back(cell(box).rowAndCol);
        }
        placed.push_back(std::move(placement));
    }
    return placed;
}

}  // namespace Game
