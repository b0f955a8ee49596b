#pragma once

#include <utility>
#include <vector>

#include "board/level/GridCell.h"
#include "board/model/TrayLayout.h"

namespace Game {

// Packs the pieces into the tray: a grid of its own (cell (r, c) points up when r + c is odd)
// on which each piece's first cell goes on the first position, in row-major order from the
// position of the piece before, where all its cells lie inside the grid on cells of their own
// orientation and off every cell that another piece or the margin around it takes. When a
// piece does not fit, the grid grows (two rows at a time up to kRowLimit, then two columns) and
// the packing starts again.
class TrayPacker {
public:
    using BoolGrid = std::vector<std::vector<bool>>;
    // A piece's cells relative to its first one, each with its orientation, in cell order.
    using Offsets = std::vector<std::pair<GridCoord, bool>>;

    static constexpr int kStartRows = 6;
    static constexpr int kStartCols = 24;
    // The grid stops adding rows here and adds columns instead.
    static constexpr int kRowLimit = 12;
    // The columns stop growing here: no well-formed level needs as many, so a piece that does
    // not fit by then never will. It is reported and left at the tray's origin.
    static constexpr int kMaxCols = 64;

    // The tray's scale for that many pieces, on a camera of the design size.
    static float ScaleFactor(int pieces);
    // The first cell at (0, 0) with its orientation, then each further cell relative to it; a
    // cell listed twice counts once, as first listed.
    static Offsets GetBoxesOffsets(const std::vector<GridCell>& cells);

    int placeRow = kStartRows;
    int placeCol = kStartCols;
    // A tray with a side of the screen to itself (a screen wider than tall): the grid starts
    // with twice as many columns as rows, about as wide as it is tall, and grows from there.
    bool square = false;

    bool CheckPlaceValid(int r, int c) const;
    // Marks in flags the cells and every cell that meets one of them at an edge or a corner.
    void Fill(const BoolGrid& flips, BoolGrid& flags, const std::vector<GridCoord>& boxes) const;

    // Packs the pieces in the given order (seven or more pieces start with one row per piece,
    // up to kRowLimit); placeRow and placeCol keep the size the packing grew to.
    TrayLayout Pack(const std::vector<Offsets>& pieces);

private:
    // One pass over the current grid; true when every piece found a place. With strays (the
    // last pass) those lie at the origin and the others are packed around them.
    bool PackPass(const std::vector<Offsets>& pieces, const std::vector<bool>* strays,
                  TrayLayout& layout) const;
    bool CellsFit(const Offsets& offsets, GridCoord at, const BoolGrid& flips,
                  const BoolGrid& flags, std::vector<GridCoord>& cells) const;
    BoolGrid TrayFlips() const;
    bool FitsEmptyTray(const Offsets& offsets) const;
};

}  // namespace Game
