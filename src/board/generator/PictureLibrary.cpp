/*
 * Turns a library text into pictures and recognises a board among them. Parse splits the text into
 * named blocks, reads each block's '#' marks into grid cells, checks them against the limits and
 * the pictures kept so far, and stores the normalized result. A line that fits no rule ends the
 * parse with an empty library, while a faulty picture only adds messages and stays in. Find
 * compares boards regardless of position and uses Mirrored to accept the flipped form too.
 */
#include "board/generator/PictureLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "board/generator/BoardShapes.h"
#include "board/level/CellPattern.h"

namespace Game {

namespace {

// Bounds on what a library text may hold, far above any hand-drawn library.
constexpr std::size_t kMaxTextBytes = 1 << 20;
constexpr std::size_t kMaxPictures = 1000;
constexpr std::size_t kMaxNameLength = 32;
constexpr std::size_t kMaxLineLength = 64;

// The test for empty is needed because a search in an empty line also returns npos. No line is
// both a picture line and a name, as names allow neither '#' nor '.'.
bool IsPictureLine(std::string_view line) {
    return !line.empty() && line.find_first_not_of("#.") == std::string_view::npos;
}

bool IsName(std::string_view line) {
    if (line.empty() || line.size() > kMaxNameLength || line.front() == ' ' || line.back() == ' ') {
        return false;
    }
    return std::all_of(line.begin(), line.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
    });
}

// Cuts the end only, which also removes the '\r' of Windows line ends. Leading blanks stay, so an
// indented picture line is refused as neither picture nor name.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

// The rows are views into the text given to Parse, top line first, so a block must not outlive
// that text.
struct Block {
    std::string name;
    int line = 0;
    std::vector<std::string_view> rows;
};

// Splits the text into named blocks; false when a line is neither a comment, a name, a
// picture line of a named block nor blank.
bool SplitBlocks(std::string_view text, const std::string& file, std::vector<Block>& blocks,
                 std::vector<std::string>& errors) {
    int number = 0;
    bool open = false;  // a block takes picture lines until a blank line
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line =
            Trimmed(text.substr(0, end == std::string_view::npos ? text.size() : end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Comments and blank lines count too, so that messages give the line an editor shows.
        ++number;
        // Tested before the blank and length checks: a comment may be of any length, and one
        // between two picture lines does not close the block.
        if (line.rfind("//", 0) == 0) {
            continue;
        }
        if (line.empty()) {
            open = false;
            continue;
        }
        if (line.size() > kMaxLineLength) {
            errors.push_back(fmt::format("{}:{}: a line of more than {} characters", file, number,
                                         kMaxLineLength));
            return false;
        }
        if (IsPictureLine(line)) {
            // An open block also means that blocks is not empty, which the call of back() below
            // relies on.
            if (!open) {
                errors.push_back(
                    fmt::format("{}:{}: a picture line without a name line above", file, number));
                return false;
            }
            blocks.back().rows.push_back(line);
            continue;
        }
        if (!IsName(line)) {
            errors.push_back(fmt::format(
                "{}:{}: \"{}\" is no name (lower-case letters, digits, spaces, hyphens; at most "
                "{} characters) and no picture line ('#' and '.')",
                file, number, line, kMaxNameLength));
            return false;
        }
        // Reached only by a further name line, so exactly kMaxPictures blocks pass and the next
        // name is refused.
        if (blocks.size() == kMaxPictures) {
            errors.push_back(fmt::format("{}: more than {} pictures", file, kMaxPictures));
            return false;
        }
        // A name line starts a new block even with no blank line before it.
        blocks.push_back({std::string(line), number, {}});
        open = true;
    }
    return true;
}

// The cells of a block's lines: the last line is row 0.
std::vector<GridCell> CellsOf(const Block& block) {
    std::vector<GridCell> cells;
    const int rows = static_cast<int>(block.rows.size());
    for (int i = 0; i < rows; ++i) {
        const std::string_view line = block.rows[i];
        for (std::size_t col = 0; col < line.size(); ++col) {
            if (line[col] == '#') {
                // Rows count up from the bottom: of three lines, i = 0 gives row 2 and i = 2 gives
                // row 0. Lines may differ in length; a short one just has no cells further right.
                cells.push_back(GridCell::At(rows - 1 - i, static_cast<int>(col)));
            }
        }
    }
    return cells;
}

// The problems of one picture against the limits, each naming the block's line.
std::vector<std::string> ProblemsOf(const Block& block, const std::vector<GridCell>& cells,
                                    const PictureLibrary::Limits& limits,
                                    const std::string& where) {
    std::vector<std::string> problems;
    const int rows = static_cast<int>(block.rows.size());
    // Returns at once, since front() and back() below need at least one row. The later checks all
    // run, so one picture can report several problems.
    if (rows == 0) {
        problems.push_back(where + ": no picture lines");
        return problems;
    }
    if (block.rows.front().find('#') == std::string_view::npos ||
        block.rows.back().find('#') == std::string_view::npos) {
        // An empty top or bottom line would only shift the rows, and so turn every cell.
        problems.push_back(where + ": the top and the bottom line need a cell each");
    }
    // Rows are counted from the drawn lines, columns from the cells.
    if (rows > limits.maxRows || CellPattern::ColSpan(cells) > limits.maxCols) {
        problems.push_back(fmt::format("{}: {} rows and {} columns; at most {} and {}", where, rows,
                                       CellPattern::ColSpan(cells), limits.maxRows,
                                       limits.maxCols));
    }
    if (static_cast<int>(cells.size()) > limits.maxCells) {
        problems.push_back(
            fmt::format("{}: {} cells; at most {}", where, cells.size(), limits.maxCells));
    }
    // A picture without cells has already been reported by the check of the top and bottom lines.
    if (!cells.empty() && !CellPattern::IsConnected(cells)) {
        problems.push_back(where + ": the cells are not connected through edges");
    }
    return problems;
}

}  // namespace

// Reflects each column to axis - col. With a rightmost column of 5 the axis is 6, so column 5 goes
// to 1 and 2 to 4; with 4 the axis stays 4 and column 4 goes to 0. Each column stays odd or even
// as it was.
std::vector<GridCell> PictureLibrary::Mirrored(const std::vector<GridCell>& cells) {
    int maxCol = INT_MIN;
    for (const GridCell& c : cells) {
        maxCol = std::max(maxCol, c.coord.col);
    }
    // An even axis keeps row + column odd where it was.
    const int axis = maxCol + (maxCol % 2 != 0 ? 1 : 0);
    std::vector<GridCell> mirrored;
    for (const GridCell& c : cells) {
        mirrored.push_back(GridCell::At(c.coord.row, axis - c.coord.col));
    }
    return BoardShapes::Normalize(std::move(mirrored));
}

// Messages are appended to errors, which is not cleared here, so the caller has to look there to
// tell a sound library from a faulty one.
PictureLibrary PictureLibrary::Parse(std::string_view text, const std::string& file,
                                     const Limits& limits, std::vector<std::string>& errors) {
    PictureLibrary library;
    if (text.size() > kMaxTextBytes) {
        errors.push_back(fmt::format("{}: larger than {} bytes", file, kMaxTextBytes));
        return library;
    }
    std::vector<Block> blocks;
    if (!SplitBlocks(text, file, blocks, errors)) {
        return library;
    }
    for (const Block& block : blocks) {
        const std::string where = fmt::format("{}:{}: {}", file, block.line, block.name);
        const std::vector<GridCell> cells = CellsOf(block);
        std::vector<std::string> problems = ProblemsOf(block, cells, limits, where);
        Picture picture{block.name, BoardShapes::Normalize(cells), block.line};
        // Only earlier pictures are in the library yet, so a repeated name is reported at the
        // later block and points back to the earlier line.
        for (const Picture& other : library.pictures_) {
            if (other.name == picture.name) {
                problems.push_back(
                    fmt::format("{}: the name is taken by line {}", where, other.line));
            }
        }
        // The level tools know a picture by its board alone.
        if (const int same = library.Find(picture.cells); same >= 0) {
            const Picture& other = library.pictures_[same];
            problems.push_back(fmt::format("{}: the board of {} (line {}) or its mirror image",
                                           where, other.name, other.line));
        }
        errors.insert(errors.end(), problems.begin(), problems.end());
        // Added only after the checks above; otherwise Find would match the picture with itself.
        library.pictures_.push_back(std::move(picture));
    }
    if (library.pictures_.empty()) {
        errors.push_back(file + ": no pictures");
    }
    return library;
}

int PictureLibrary::Find(const std::vector<GridCell>& board) const {
    // Parse keeps faulty pictures, even one without cells; an empty board must not be taken for
    // it.
    if (board.empty()) {
        return -1;
    }
    const std::vector<GridCell> shape = CellPattern::Normalize(board);
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const std::vector<GridCell>& cells = pictures_[i].cells;
        // The cheap size comparison comes first, and the mirror image is built only when the
        // direct comparison fails. Of several matches the lowest index is returned.
        if (cells.size() == board.size() && (CellPattern::Normalize(cells) == shape ||
                                             CellPattern::Normalize(Mirrored(cells)) == shape)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Game
