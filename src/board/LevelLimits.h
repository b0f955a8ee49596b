#pragma once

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
};

}  // namespace Game
