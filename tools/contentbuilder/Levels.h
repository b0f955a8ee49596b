#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ContentBuilder {

// The level files of the bundle "level": "level_N.json" texts, each a JSON array of pieces
// {"id", "shape": [[row, col, flip], ...], "real"}.
class Levels {
public:
    // The level files of a folder, by level number.
    static std::vector<std::filesystem::path> Find(const std::filesystem::path& folder);
    // Throws RecipeError when the text is no valid level: not an array of pieces, a cell whose
    // flip does not follow row + column, a negative coordinate, or two real pieces on one cell.
    static void Check(const std::string& text, const std::string& file);
};

}  // namespace ContentBuilder
