/*
 * Turns level text into a checked Level, and pieces back into text. Read runs ParseRecords, which
 * bounds the text and decodes it into ShapeData records, then Interpret, which builds pieces and
 * board cells while collecting messages for broken rules. A level comes back whole or not at all.
 * In the other direction, ToRecords converts pieces to the same record form and Write lays the
 * records out as JSON. Both reading stages use CellOf to decide which inner arrays are cells, and
 * nothing is kept between calls.
 */
#include "board/level/LevelFile.h"

#include <cstdint>
#include <cstdlib>
#include <map>

#include <fmt/format.h>

#include "board/level/CellPattern.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Record.h"

namespace Game {

namespace {

std::string CellText(GridCoord c) {
    return fmt::format("({}, {})", c.row, c.col);
}

}  // namespace

std::string LevelFile::AssetName(int level) {
    return fmt::format("level_{}", level);
}

bool LevelFile::ParseRecords(std::string_view text, std::vector<ShapeData>& records,
                             std::string& error, const LevelLimits& limits) {
    // An array of records of arrays of cells is four levels deep; keys that are not read may
    // hold a little more. Every value takes at least two bytes of text.
    constexpr int kMaxJsonDepth = 16;
    const std::optional<nlohmann::json> json = Engine::BoundedJson::Parse(
        text, {limits.maxFileBytes, kMaxJsonDepth, text.size() / 2 + 1}, error);
    if (!json) {
        return false;
    }
    // Counting before the records are decoded refuses an oversized array without building it: with
    // the default limit, 33 records stop here. JSON that is not an array passes on and is left to
    // the field codec below.
    if (json->is_array() && json->size() > static_cast<std::size_t>(limits.maxFilePieces)) {
        error = fmt::format("it holds {} pieces, more than {}", json->size(), limits.maxFilePieces);
        return false;
    }
    // Decoding goes into a local vector, so the caller's records stay unchanged on every failing
    // return.
    std::vector<ShapeData> parsed;
    Engine::FieldContext context;
    // A read can return true and still have noted errors in the context, so both are tested. Only
    // the first message is passed on.
    if (!Engine::FieldCodec<std::vector<ShapeData>>::Read(*json, parsed, context) ||
        !context.errors().empty()) {
        error = context.errors().empty() ? "unexpected value" : context.errors().front();
        return false;
    }
    for (const ShapeData& record : parsed) {
        // Counts inner arrays of any length, so arrays that are not cells use up the limit too.
        if (record.shape.size() > static_cast<std::size_t>(limits.maxFileCellsPerPiece)) {
            error = fmt::format("piece {} holds {} cells, more than {}", record.id,
                                record.shape.size(), limits.maxFileCellsPerPiece);
            return false;
        }
        for (const std::vector<int>& values : record.shape) {
            const std::optional<GridCell> cell = CellOf(values);
            // Widening to 64 bits comes before std::abs because the smallest int has no positive
            // counterpart in 32 bits.
            if (cell &&
                (std::abs(static_cast<std::int64_t>(cell->coord.row)) > limits.maxCoordinate ||
                 std::abs(static_cast<std::int64_t>(cell->coord.col)) > limits.maxCoordinate)) {
                error = fmt::format("piece {} has a cell at {}, beyond {} either way", record.id,
                                    CellText(cell->coord), limits.maxCoordinate);
                return false;
            }
        }
    }
    records = std::move(parsed);
    return true;
}

LevelReadResult LevelFile::Read(const std::string& name, std::string_view text, Rules rules) {
    std::vector<ShapeData> records;
    std::string error;
    if (!ParseRecords(text, records, error)) {
        LevelReadResult result;
        result.errors.push_back(
            fmt::format("{}: not a level file (a JSON array of pieces): {}", name, error));
        return result;
    }
    return Interpret(name, records, rules);
}

std::optional<GridCell> LevelFile::CellOf(const std::vector<int>& values) {
    if (values.size() != 3) {
        return std::nullopt;
    }
    // Any third value other than 1 reads as flip 0, so 2 or -1 is not an error here.
    return GridCell(values[0], values[1], values[2] == 1);
}

LevelReadResult LevelFile::Interpret(const std::string& name, const std::vector<ShapeData>& records,
                                     Rules rules) {
    const bool shipping = rules == Rules::Shipping;
    Level level;
    level.name = name;
    std::vector<std::string> errors;
    // Board coordinate -> id of the first real piece that claimed it.
    std::map<GridCoord, int> owners;

    for (const ShapeData& record : records) {
        // A record with an empty shape leaves no piece, even if it is real. One that holds only
        // arrays of the wrong length goes on and becomes a piece without cells.
        if (record.shape.empty()) {
            continue;
        }
        LevelPiece piece;
        piece.id = record.id;
        piece.real = record.real == 1;
        for (const std::vector<int>& values : record.shape) {
            std::optional<GridCell> cell = CellOf(values);
            if (!cell) {
                continue;
            }
            const GridCoord c = cell->coord;
            // Under the shipping rules a negative coordinate hides the flip check for that cell,
            // so it gives one message rather than two. Under the board rules negative cells are
            // still checked for flip.
            if (shipping && (c.row < 0 || c.col < 0)) {
                errors.push_back(fmt::format("{}: cell {} of piece {} has a negative coordinate",
                                             name, CellText(c), record.id));
            } else if (cell->fliped != c.Fliped()) {
                errors.push_back(fmt::format(
                    "{}: cell {} of piece {} has flip {} but row + column is {}, so it must be {}",
                    name, CellText(c), record.id, cell->fliped ? 1 : 0, c.Fliped() ? "odd" : "even",
                    c.Fliped() ? 1 : 0));
            }
            if (piece.real) {
                // emplace leaves an existing owner in place, so the message names the first
                // claimant and the current piece. A cell repeated inside piece 3 reads "pieces 3
                // and 3". Decoys claim nothing and may overlap real pieces.
                auto [it, inserted] = owners.emplace(c, record.id);
                if (!inserted) {
                    errors.push_back(fmt::format("{}: board cell {} is repeated (pieces {} and {})",
                                                 name, CellText(c), it->second, record.id));
                }
                level.boardCells.push_back(*cell);
            }
            piece.cells.push_back(*cell);
        }
        if (shipping && piece.real && piece.cells.empty()) {
            errors.push_back(fmt::format(
                "{}: piece {} is real but has no cells, so the level could never be won", name,
                record.id));
        }
        const int span = CellPattern::RowSpan(piece.cells);
        if (shipping && span > kMaxTrayRows) {
            errors.push_back(
                fmt::format("{}: piece {} spans {} rows; the tray holds pieces of at most {}", name,
                            record.id, span, kMaxTrayRows));
        }
        level.pieces.push_back(std::move(piece));
    }

    LevelReadResult result;
    // One message is enough to withhold the level, so callers never see the repeated board cells
    // that the loop may have added. No records at all gives an empty level and no errors.
    if (errors.empty()) {
        result.level = std::move(level);
    } else {
        result.errors = std::move(errors);
    }
    return result;
}

std::vector<ShapeData> LevelFile::ToRecords(const std::vector<LevelPiece>& pieces) {
    std::vector<ShapeData> records;
    records.reserve(pieces.size());
    for (const LevelPiece& piece : pieces) {
        ShapeData record;
        record.id = piece.id;
        record.real = piece.real ? 1 : 0;
        for (const GridCell& cell : piece.cells) {
            record.shape.push_back({cell.coord.row, cell.coord.col, cell.fliped ? 1 : 0});
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string LevelFile::Write(const std::vector<ShapeData>& records) {
    std::string text = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The separator goes before each record, which leaves no comma after the last one. An
        // empty list is written as "[]" on one line.
        text += i == 0 ? "\n" : ",\n";
        text += Engine::Record::ToJson(records[i]);
    }
    text += records.empty() ? "]\n" : "\n]\n";
    return text;
}

}  // namespace Game
