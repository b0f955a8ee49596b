#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/generator/Picture.h"
#include "board/level/GridCell.h"

namespace Game {

// The hand-drawn picture boards (content/levels/pictures.txt). The text is a run of blocks, each
// a name line followed by the picture's lines, top line first: '#' is a board cell, '.' none.
// Lines starting with "//" are comments, blank lines separate blocks. The bottom line of a
// picture is row 0 and its first character column 0, so a cell points up exactly when
// row + column is odd, as everywhere on the grid.
class PictureLibrary {
public:
    struct Limits {
        int maxRows = 7;
        int maxCols = 16;
        int maxCells = 90;
    };

    // The pictures of a library text, with one message per problem naming the file's line: a
    // picture that breaks the limits, is not connected, repeats a name or the board of another
    // picture (or its mirror image). Pictures with problems are kept, so that a designer can
    // look at them; the level tools refuse a library with any problem.
    static PictureLibrary Parse(std::string_view text, const std::string& file,
                                const Limits& limits, std::vector<std::string>& errors);

    const std::vector<Picture>& pictures() const { return pictures_; }

    // The index of the picture whose cells the board is, moved or mirrored left to right; -1
    // for a board that is no picture of the library.
    int Find(const std::vector<GridCell>& board) const;

    // The cells mirrored left to right: a mirror through a vertical line on an apex keeps every
    // cell's orientation. Moved like a picture's cells.
    static std::vector<GridCell> Mirrored(const std::vector<GridCell>& cells);

private:
    std::vector<Picture> pictures_;
};

}  // namespace Game
