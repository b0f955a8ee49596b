#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/level/GridCell.h"
#include "board/level/LevelLimits.h"
#include "board/level/LevelReadResult.h"
#include "board/level/ShapeData.h"

namespace Game {

// The level file: a JSON array of ShapeData records. Reading checks what the board relies on and
// refuses, rather than half-builds, a level that could never be laid out or won.
class LevelFile {
public:
    LevelFile() = delete;

    // Rows a piece may span at most: the tray stops adding rows at this size, so a taller piece
    // would never find room there.
    static constexpr int kMaxTrayRows = 12;

    // What a reading refuses. Every reading refuses what the board could never build: a cell
    // whose flag breaks the grid's orientation rule, a board cell that two real pieces claim.
    // The shipping rules also refuse what no shipped level may hold: a negative coordinate, a
    // real piece without cells, a piece taller than the tray ever grows. The game reads by the
    // board's rules and copes with the rest; the tools read by the shipping rules.
    enum class Rules { Board, Shipping };

    // "level_12" for level 12: the name of the level's text asset.
    static std::string AssetName(int level);

    // Parses and interprets a level text. An empty array is a level without content (no
    // errors); text that is not an array of records gives one error line.
    static LevelReadResult Read(const std::string& name, std::string_view text,
                                Rules rules = Rules::Shipping);
    // The records of a level text, or false and why. A text beyond the reading bounds of the
    // limits (its size, pieces, inner arrays per piece, coordinates) is refused whole.
    static bool ParseRecords(std::string_view text, std::vector<ShapeData>& records,
                             std::string& error, const LevelLimits& limits = {});
    // Applies the level rules to parsed records: skipped records, board cells, pieces, checks.
    static LevelReadResult Interpret(const std::string& name, const std::vector<ShapeData>& records,
                                     Rules rules = Rules::Shipping);

    // The cell of an inner array [row, col, flip]; none for arrays of any other length.
    static std::optional<GridCell> CellOf(const std::vector<int>& values);

    // The records of a level, real or not, with every cell as [row, col, flip].
    static std::vector<ShapeData> ToRecords(const std::vector<LevelPiece>& pieces);
    // The file text: a JSON array with one record per line.
    static std::string Write(const std::vector<ShapeData>& records);
};

}  // namespace Game
