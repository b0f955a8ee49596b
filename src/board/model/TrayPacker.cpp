/*
 * Finds tray positions for the pieces by a greedy scan that never goes back. Pack sets the grid
 * size and runs PackPass until every piece has a place, enlarging the grid after each failed pass.
 * Within a pass, CellsFit tests a position and Fill then blocks the piece's cells and their margin
 * for the pieces that follow. Once the grid may grow no further, FitsEmptyTray picks out the
 * pieces that cannot fit at all, and one last pass packs the others around them. Only Pack changes
 * placeRow and placeCol; the passes read them.
 */
#include "board/model/TrayPacker.h"

#include <algorithm>

#include "board/level/GridEdges.h"

namespace Game {

float TrayPacker::ScaleFactor(int pieces) {
    return pieces <= 3 ? 0.5f : pieces <= 6 ? 0.35f : pieces <= 8 ? 0.3f : 0.25f;
}

TrayPacker::Offsets TrayPacker::GetBoxesOffsets(const std::vector<GridCell>& cells) {
    Offsets offsets;
    if (cells.empty()) {
        return offsets;
    }
    const GridCoord first = cells.front().coord;
    offsets.emplace_back(GridCoord(0, 0), cells.front().fliped);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const GridCoord offset = cells[i].coord - first;
        // Only the offset is compared, so a repeated cell with another orientation is dropped too.
        // Cells (3,4), (3,5), (4,5) give (0,0), (0,1), (1,1).
        const bool known = std::any_of(offsets.begin(), offsets.end(),
                                       [&](const auto& entry) { return entry.first == offset; });
        if (!known) {
            offsets.emplace_back(offset, cells[i].fliped);
        }
    }
    return offsets;
}

bool TrayPacker::CheckPlaceValid(int r, int c) const {
    return r >= 0 && r < placeRow && c >= 0 && c < placeCol;
}

void TrayPacker::Fill(const BoolGrid& flips, BoolGrid& flags,
                      const std::vector<GridCoord>& boxes) const {
    // The margin of a cell at the rim reaches outside the grid, so every mark is bounds-checked.
    auto mark = [&](int r, int c) {
        if (CheckPlaceValid(r, c)) {
            flags[r][c] = true;
        }
    };
    for (const GridCoord& box : boxes) {
        const int a = box.row;
        const int b = box.col;
        // A triangle meets twelve others at an edge or corner. This block covers the cell and
        // eight of them; the two pairs below add the four that lie two columns away, in its own
        // row and in the row across its horizontal edge.
        for (int r = a - 1; r <= a + 1; ++r) {
            for (int c = b - 1; c <= b + 1; ++c) {
                mark(r, c);
            }
        }
        mark(a, b - 2);
        mark(a, b + 2);
        // Reads flips without a bounds check, so the boxes handed in must lie inside the grid;
        // both callers in PackPass see to that.
        const int across = GridEdges::AcrossHorizontal(box, flips[a][b]).row;
        mark(across, b - 2);
        mark(across, b + 2);
    }
}

bool TrayPacker::CellsFit(const Offsets& offsets, GridCoord at, const BoolGrid& flips,
                          const BoolGrid& flags, std::vector<GridCoord>& cells) const {
    cells.clear();
    for (const auto& [offset, flip] : offsets) {
        const GridCoord target = offset + at;
        // The bounds test has to come first, since it guards the two grid lookups after it. On
        // failure, cells holds only the part checked so far and is not to be used.
        if (!CheckPlaceValid(target.row, target.col) || flips[target.row][target.col] != flip ||
            flags[target.row][target.col]) {
            return false;
        }
        cells.push_back(target);
    }
    return true;
}

TrayPacker::BoolGrid TrayPacker::TrayFlips() const {
    BoolGrid flips(placeRow, std::vector<bool>(placeCol, false));
    for (int r = 0; r < placeRow; ++r) {
        for (int c = 0; c < placeCol; ++c) {
            flips[r][c] = GridCoord::IsFliped(r, c);
        }
    }
    return flips;
}

bool TrayPacker::FitsEmptyTray(const Offsets& offsets) const {
    const BoolGrid flips = TrayFlips();
    // No cell is taken here, so only the piece's shape, its orientation and the grid size decide.
    const BoolGrid flags(placeRow, std::vector<bool>(placeCol, false));
    std::vector<GridCoord> cells;
    for (int r = 0; r < placeRow; ++r) {
        for (int c = 0; c < placeCol; ++c) {
            if (CellsFit(offsets, GridCoord(r, c), flips, flags, cells)) {
                return true;
            }
        }
    }
    return false;
}

bool TrayPacker::PackPass(const std::vector<Offsets>& pieces, const std::vector<bool>* strays,
                          TrayLayout& layout) const {
    const BoolGrid flips = TrayFlips();
    BoolGrid flags(placeRow, std::vector<bool>(placeCol, false));
    std::vector<GridCoord> cells;
    // Anchors start over with each pass, while the notes pile up across passes.
    layout.anchors.assign(pieces.size(), GridCoord(0, 0));
    // Strays lie at the tray's origin; their cells and margin are kept free of the others, so
    // every other piece can still be picked up on its own.
    if (strays) {
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            if (!(*strays)[p]) {
                continue;
            }
            cells.clear();
            for (const auto& [offset, flip] : pieces[p]) {
                // With the anchor at (0, 0) an offset is itself the tray cell. Offsets may be
                // negative or too large, and those are left out because Fill needs cells inside
                // the grid.
                if (CheckPlaceValid(offset.row, offset.col)) {
                    cells.push_back(offset);
                }
            }
            Fill(flips, flags, cells);
        }
    }

    int attempts = 0;
    bool all = true;
    int r = 0;
    int c = 0;
    // The position carries over from piece to piece, so gaps before it are not tried again. The
    // next piece first tries the anchor just taken, which fails and still counts as an attempt.
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (strays && (*strays)[p]) {
            continue;
        }
        const GridCoord start(r, c);
        bool found = false;
        while (true) {
            ++attempts;
            if (CellsFit(pieces[p], GridCoord(r, c), flips, flags, cells)) {
                Fill(flips, flags, cells);
                layout.anchors[p] = GridCoord(r, c);
                found = true;
                break;
            }
            if (++c >= placeCol) {
                c = 0;
                ++r;
            }
            if (r >= placeRow) {
                break;
            }
        }
        if (!found && strays) {
            // Fits on the empty grid but not beside the others: it joins the strays.
            layout.notes.push_back({TrayNote::Kind::NoRoom, static_cast<int>(p)});
            // The failed search ran off the end of the grid; going back to its start gives the
            // following pieces their chance.
            r = start.row;
            c = start.col;
        } else if (!found) {
            // The position stays past the last row, so each remaining piece fails after one
            // attempt and the pass ends quickly.
            all = false;
        }
    }
    layout.notes.push_back({TrayNote::Kind::PassAttempts, attempts});
    return all;
}

TrayLayout TrayPacker::Pack(const std::vector<Offsets>& pieces) {
    const int n = static_cast<int>(pieces.size());
    if (n >= 7) {
        // Seven pieces start with 7 rows, twenty with 12; fewer than seven keep the current row
        // count.
        placeRow = std::min(n, kRowLimit);
    }
    if (square) {
        // Must follow the choice of rows: nine pieces give 9 rows and 18 columns.
        placeCol = 2 * placeRow;
    }
    TrayLayout layout;
    while (!PackPass(pieces, nullptr, layout)) {
        // Rows go 6, 8, 10, 12, or from an odd start 7, 9, 11, 13; then columns go from 24 up to
        // 64, where two more would pass the limit. Each failed pass enlarges the grid, so the loop
        // ends.
        if (placeRow >= kRowLimit && placeCol + 2 > kMaxCols) {
            // The grid has grown past any well-formed level's need: a piece that does not fit
            // the empty grid now never will.
            std::vector<bool> strays(pieces.size(), false);
            for (std::size_t p = 0; p < pieces.size(); ++p) {
                if (!FitsEmptyTray(pieces[p])) {
                    layout.notes.push_back({TrayNote::Kind::DoesNotFit, static_cast<int>(p)});
                    strays[p] = true;
                }
            }
            PackPass(pieces, &strays, layout);
            break;
        }
        if (placeRow >= kRowLimit) {
            placeCol += 2;
        } else {
            placeRow += 2;
        }
        // The value is the row count even when it was the columns that grew.
        layout.notes.push_back({TrayNote::Kind::Grown, placeRow});
    }
    return layout;
}

}  // namespace Game
