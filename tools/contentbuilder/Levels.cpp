/*
 * Finds level files by name and checks the text of one level against the board's rules. The two
 * methods share no state: Find looks at names alone and opens no file, while Check gets text that
 * is already loaded and uses the file name just for its messages. Check goes through the pieces in
 * order and throws at the first broken rule, so a normal return means that every cell passed.
 */
#include "Levels.h"

#include <algorithm>
#include <regex>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "RecipeError.h"

namespace ContentBuilder {

std::vector<std::filesystem::path> Levels::Find(const std::filesystem::path& folder) {
    // The number may not start with 0, so "level_7.json" matches while "level_07.json" and
    // "level_0.json" are passed over without an error.
    static const std::regex pattern("level_([1-9][0-9]*)\\.json");
    std::vector<std::pair<long, std::filesystem::path>> found;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        std::smatch m;
        const std::string name = item.path().filename().string();
        if (item.is_regular_file() && std::regex_match(name, m, pattern)) {
            found.emplace_back(std::stol(m[1].str()), item.path());
        }
    }
    // The pairs sort by number first, so level_2 comes before level_10, which sorting by name
    // would reverse.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> out;
    for (auto& f : found) {
        out.push_back(std::move(f.second));
    }
    return out;
}

void Levels::Check(const std::string& text, const std::string& file) {
    // With exceptions off, broken JSON gives a discarded value. That is no array, so it ends in
    // the same RecipeError as JSON of the wrong kind.
    const nlohmann::json level = nlohmann::json::parse(text, nullptr, false);
    if (!level.is_array() || level.empty()) {
        throw RecipeError(file, "a level is a non-empty JSON array of pieces");
    }
    std::set<std::pair<long, long>> board;
    int realPieces = 0;
    for (std::size_t i = 0; i < level.size(); ++i) {
        const nlohmann::json& piece = level[i];
        const std::string where = "piece " + std::to_string(i + 1);
        if (!piece.is_object() || !piece.contains("id") || !piece["id"].is_number_integer() ||
            !piece.contains("shape") || !piece["shape"].is_array() || piece["shape"].empty()) {
            throw RecipeError(file, where + " needs an integer \"id\" and a non-empty \"shape\"");
        }
        const long id = piece["id"].get<long>();
        if (id < 1 || id > 12) {
            throw RecipeError(file, where + ": \"id\" must be 1 to 12, one per piece colour");
        }
        // A piece without "real" counts as real; when the key is there, it has to equal the number
        // 1.
        const bool real = !piece.contains("real") || piece["real"] == 1;
        realPieces += real ? 1 : 0;
        for (const nlohmann::json& cell : piece["shape"]) {
            if (!cell.is_array() || cell.size() != 3 || !cell[0].is_number_integer() ||
                !cell[1].is_number_integer() || !cell[2].is_number_integer()) {
                throw RecipeError(file, where + ": a cell is [row, col, flip], got " + cell.dump());
            }
            const long row = cell[0].get<long>(), col = cell[1].get<long>();
            if (row < 0 || col < 0) {
                throw RecipeError(file,
                                  where + ": cell " + cell.dump() + " has a negative coordinate");
            }
            // The sum is not negative here, which matters because -1 % 2 is -1 in C++. For example
            // [2, 3, 1] passes, as 5 is odd, and [2, 2, 1] is refused.
            const bool up = ((row + col) % 2) == 1;
            if ((cell[2].get<long>() == 1) != up) {
                throw RecipeError(file, where + ": cell " + cell.dump() + " must have flip " +
                                            (up ? "1" : "0") + " (row + col is " +
                                            (up ? "odd" : "even") + ")");
            }
            // Pieces that are not real skip the set, so they may overlap anything. A cell listed
            // twice within one real piece fails here too.
            if (real && !board.emplace(row, col).second) {
                throw RecipeError(
                    file, where + ": cell " + cell.dump() + " is covered by two real pieces");
            }
        }
    }
    if (realPieces == 0) {
        throw RecipeError(file, "a level needs at least one real piece");
    }
}

}  // namespace ContentBuilder
