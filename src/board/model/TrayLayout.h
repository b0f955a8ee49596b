#pragma once

#include <vector>

#include "board/level/GridCoord.h"
#include "board/model/TrayNote.h"

namespace Game {

// Where the tray packing put the pieces: for each piece, in the packing order, the tray cell its
// first cell lies on ((0, 0) for a piece that found no place), and what it has to tell.
struct TrayLayout {
    std::vector<GridCoord> anchors;
    std::vector<TrayNote> notes;
};

}  // namespace Game
