/*
 * Finds fillings of a board by posing them as an exact cover problem for DancingLinks. The
 * constructor does the shared work once: it indexes the board, lists each piece's placements on
 * the empty board and groups pieces of equal shape. Solve, TrialEffort and CompleteWithin differ
 * in what is already occupied, the limit and the way of branching, and all hand over to Run. Run
 * drops placements that touch occupied cells, builds the columns and rows, and maps the rows of
 * each cover back to placements. It changes no member, so one solver can answer many questions.
 */
#include "board/level/LevelSolver.h"

#include <algorithm>
#include <map>

#include "board/level/CellPattern.h"
#include "board/level/DancingLinks.h"
#include "board/level/PlacementRule.h"

namespace Game {

LevelSolver::LevelSolver(const Level& level) : LevelSolver(level.boardCells, level.pieces) {}

LevelSolver::LevelSolver(std::vector<GridCell> board, std::vector<LevelPiece> pieces)
    : board_(std::move(board)), pieces_(std::move(pieces)) {
    for (std::size_t i = 0; i < board_.size(); ++i) {
        // emplace keeps the first index of a repeated coordinate. The anchor loop and Run both
        // compare against this index to skip the later copies.
        boardIndex_.emplace(board_[i].coord, static_cast<int>(i));
    }

    const int count = static_cast<int>(pieces_.size());
    placements_.resize(count);
    placementKeys_.resize(count);
    copyGroup_.assign(count, -1);

    for (int p = 0; p < count; ++p) {
        const std::vector<GridCell>& cells = pieces_[p].cells;
        if (cells.empty()) {
            continue;
        }
        // Using one fixed cell of the piece as the anchor yields each translation once. Anchoring
        // every cell in turn would list the same translation several times.
        const GridCell lowest = *std::min_element(cells.begin(), cells.end());
        // Anchoring the lowest cell on each board cell of its orientation tries every
        // translation that could fit, in board order.
        for (std::size_t a = 0; a < board_.size(); ++a) {
            const GridCell& anchor = board_[a];
            if (anchor.fliped != lowest.fliped || BoardIndex(anchor.coord) != static_cast<int>(a)) {
                continue;
            }
            // With the lowest cell at (0, 1) and the anchor at (2, 3), the offset is (2, 2), and
            // Cover then tests whether the other cells fit too.
            const GridCoord offset = anchor.coord - lowest.coord;
            const std::optional<std::vector<int>> cover =
                PlacementRule::Cover(board_, boardIndex_, cells, offset);
            if (cover) {
                Placement placement{p, offset, {}};
                for (const int index : *cover) {
                    placement.cells.push_back(board_[index].coord);
                }
                // Pushed together with the placement, so entry k of both lists describes the same
                // translation.
                placementKeys_[p].push_back(static_cast<int>(a));
                placements_[p].push_back(std::move(placement));
            }
        }
    }

    // Pieces of one shape are interchangeable: the search takes them in a fixed order, the real
    // ones (always used) first.
    std::map<std::vector<GridCell>, std::vector<int>> byShape;
    for (bool real : {true, false}) {
        for (int p = 0; p < count; ++p) {
            if (pieces_[p].real == real && !pieces_[p].cells.empty()) {
                byShape[CellPattern::Normalize(pieces_[p].cells)].push_back(p);
            }
        }
    }
    for (const auto& [shape, members] : byShape) {
        // A shape with a single piece needs no ordering, so that piece keeps group -1.
        if (members.size() < 2) {
            continue;
        }
        for (int member : members) {
            copyGroup_[member] = static_cast<int>(copyGroups_.size());
        }
        copyGroups_.push_back(members);
    }
}

int LevelSolver::BoardIndex(GridCoord c) const {
    auto it = boardIndex_.find(c);
    return it == boardIndex_.end() ? -1 : it->second;
}

SolveResult LevelSolver::Solve(std::int64_t limit, std::int64_t nodeBudget) const {
    return Run(std::vector<bool>(board_.size(), false), std::vector<bool>(pieces_.size(), false),
               limit, nodeBudget, false);
}

std::int64_t LevelSolver::TrialEffort(std::int64_t nodeBudget) const {
    return Run(std::vector<bool>(board_.size(), false), std::vector<bool>(pieces_.size(), false), 1,
               nodeBudget, true)
        .nodes;
}

std::optional<std::vector<Placement>> LevelSolver::Complete(
    const std::vector<Placement>& placed) const {
    // A budget of 0 means no limit, so an empty answer here is never caused by giving up and the
    // flag can be dropped.
    return CompleteWithin(placed, 0).plan;
}

Completion LevelSolver::CompleteWithin(const std::vector<Placement>& placed,
                                       std::int64_t nodeBudget) const {
    Completion completion;
    std::vector<bool> occupied(board_.size(), false);
    std::vector<bool> onBoard(pieces_.size(), false);
    for (const Placement& placement : placed) {
        // The range test must come first, since the later tests index by piece. A piece given
        // twice, a wrong number of cells, a cell off the board or a cell already taken ends the
        // call without a plan and with no nodes counted.
        if (placement.piece < 0 || placement.piece >= static_cast<int>(pieces_.size()) ||
            onBoard[placement.piece] ||
            placement.cells.size() != pieces_[placement.piece].cells.size()) {
            return completion;
        }
        onBoard[placement.piece] = true;
        for (GridCoord c : placement.cells) {
            const int index = BoardIndex(c);
            if (index < 0 || occupied[index]) {
                return completion;
            }
            occupied[index] = true;
        }
    }
    SolveResult result = Run(occupied, onBoard, 1, nodeBudget, false);
    completion.nodes = result.nodes;
    // Running out of budget matters only if no filling was found; a plan in hand answers the
    // question.
    completion.budgetExceeded = result.budgetExceeded && result.fillings == 0;
    if (result.fillings > 0) {
        completion.plan = std::move(result.solutions.front());
    }
    return completion;
}

SolveResult LevelSolver::Run(const std::vector<bool>& occupied, const std::vector<bool>& onBoard,
                             std::int64_t limit, std::int64_t nodeBudget, bool pieceFirst) const {
    SolveResult result;
    // Columns: free board cells, then the real pieces still to place (all primary), then the
    // decoys that may help (secondary).
    std::vector<int> cellColumn(board_.size(), -1);
    int freeCells = 0;
    for (std::size_t i = 0; i < board_.size(); ++i) {
        if (!occupied[i] && boardIndex_.at(board_[i].coord) == static_cast<int>(i)) {
            // Free cells get consecutive columns. With four cells and the second occupied, the
            // columns are 0, -1, 1, 2.
            cellColumn[i] = freeCells++;
        }
    }
    std::vector<int> realToPlace;
    std::vector<int> decoysToPlace;
    std::size_t realArea = 0;
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
        if (onBoard[p]) {
            continue;
        }
        if (pieces_[p].real) {
            realToPlace.push_back(static_cast<int>(p));
            realArea += pieces_[p].cells.size();
        } else {
            decoysToPlace.push_back(static_cast<int>(p));
        }
    }
    // Every real piece must be placed, so too much real area rules out any filling before a search
    // starts.
    if (realArea > static_cast<std::size_t>(freeCells)) {
        return result;
    }
    // When the real pieces alone match the free area, a decoy could only take their room.
    if (realArea == static_cast<std::size_t>(freeCells)) {
        decoysToPlace.clear();
    }

    // Ranks within each group of same-shaped pieces, among the pieces still to place.
    std::vector<bool> inPlay(pieces_.size(), false);
    for (int p : realToPlace) {
        inPlay[p] = true;
    }
    for (int p : decoysToPlace) {
        inPlay[p] = true;
    }
    std::vector<int> copyRank(pieces_.size(), -1);
    for (const std::vector<int>& members : copyGroups_) {
        int rank = 0;
        for (int member : members) {
            if (inPlay[member]) {
                // Ranks are counted afresh for each run so that they have no gaps. If a group
                // holds pieces 0, 2 and 5 and piece 2 is already on the board, pieces 0 and 5 get
                // ranks 0 and 1.
                copyRank[member] = rank++;
            }
        }
    }

    // With 10 free cells, 3 real pieces and 2 decoys, the cells take columns 0 to 9, the real
    // pieces 10 to 12 and the decoys 13 and 14.
    const int primary = freeCells + static_cast<int>(realToPlace.size());
    DancingLinks links(primary, static_cast<int>(decoysToPlace.size()));
    if (pieceFirst) {
        links.SetBranchColumnsFrom(freeCells);
    }
    // Translates a row number of the search back to its placement. The pointers stay valid because
    // placements_ does not change during a const call.
    std::vector<const Placement*> rowPlacement;
    auto addRows = [&](int piece, int pieceColumn) {
        const std::vector<Placement>& list = placements_[piece];
        for (std::size_t k = 0; k < list.size(); ++k) {
            std::vector<int> columns;
            columns.reserve(list[k].cells.size() + 1);
            bool free = true;
            for (GridCoord c : list[k].cells) {
                // BoardIndex cannot give -1 here, as the constructor took these coordinates from
                // the board itself. A column of -1 therefore marks an occupied cell.
                const int column = cellColumn[BoardIndex(c)];
                if (column < 0) {
                    free = false;
                    break;
                }
                columns.push_back(column);
            }
            if (!free) {
                continue;
            }
            columns.push_back(pieceColumn);
            DancingLinks::CopyOrder order;
            if (copyGroup_[piece] >= 0) {
                order = {copyGroup_[piece], copyRank[piece], placementKeys_[piece][k]};
            }
            // AddRow and the push below must stay paired: a skipped placement adds to neither,
            // which keeps row numbers and rowPlacement in step.
            links.AddRow(columns, order);
            rowPlacement.push_back(&list[k]);
        }
    };
    for (std::size_t i = 0; i < realToPlace.size(); ++i) {
        addRows(realToPlace[i], freeCells + static_cast<int>(i));
    }
    for (std::size_t i = 0; i < decoysToPlace.size(); ++i) {
        addRows(decoysToPlace[i], primary + static_cast<int>(i));
    }

    const DancingLinks::Outcome outcome =
        links.Search(limit, nodeBudget, [&](const std::vector<int>& rows) {
            std::vector<Placement> solution;
            solution.reserve(rows.size());
            for (int row : rows) {
                solution.push_back(*rowPlacement[row]);
            }
            // Rows come in the order the search chose them, so sorting gives the piece order that
            // SolveResult promises.
            std::sort(solution.begin(), solution.end(),
                      [](const Placement& a, const Placement& b) { return a.piece < b.piece; });
            result.solutions.push_back(std::move(solution));
        });
    result.fillings = outcome.covers;
    result.nodes = outcome.nodes;
    result.budgetExceeded = outcome.budgetExceeded;
    return result;
}

}  // namespace Game
