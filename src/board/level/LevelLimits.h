#pragma once

#include <cstddef>
#include <cstdint>

namespace Game {

// What a shipped level must keep to: pieces the tray lays out at its first size, boards that
// fit the battle screen's board area at one scale for every level, one sprite set per piece.
struct LevelLimits {
    int minPieceCells = 2;
    int maxPieceCells = 9;
    int maxPieceRows = 5;  // the tray grid starts with 6 rows
    int maxBoardRows = 7;
    int maxBoardCols = 16;  // 8 units
    int minPieceId = 1;     // sprite sets 1 to 12
    int maxPieceId = 12;
    int maxPieces = 12;  // ids are distinct within a level

    // What any level text may hold at all: beyond these the reader refuses the text whole,
    // before anything is built, so one level costs bounded memory and work. They are looser
    // than the shipping rules above, which the game does not require (it builds a level of 15
    // pieces or a piece of 26 cells); coordinates stay far from the ends of 32-bit arithmetic.
    std::size_t maxFileBytes = 256 * 1024;
    int maxFilePieces = 32;
    int maxFileCellsPerPiece = 32;  // inner arrays of a record, cells or not
    int maxCoordinate = 4096;       // of a cell's row and column, either sign

    // Placements the solver may try for one question before it gives up; a shipped level needs
    // fewer than a hundred to prove its filling unique.
    std::int64_t maxSolverNodes = 1'000'000;
};

}  // namespace Game
