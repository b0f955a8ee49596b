#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace ContentBuilder {

// Cuts a font down to the characters the game can show with it, with HarfBuzz's subsetter: the
// glyphs, their outlines, hints and layout rules stay as they are; every other glyph goes.
class FontSubset {
public:
    // Every character of every string (keys and values) of the JSON files, the files of the
    // folders among them included, with printable ASCII and Latin-1, which the game formats
    // into texts (numbers, signs) at run time.
    static std::set<char32_t> CharactersOf(const std::vector<std::filesystem::path>& texts);
    // The JSON files that CharactersOf reads for the given files and folders, sorted.
    static std::vector<std::filesystem::path> TextFiles(
        const std::vector<std::filesystem::path>& paths);
    // The first face of the font (a file or a collection) as a TrueType file of those of the
    // characters it has; throws RecipeError naming where when the font cannot be read or cut.
    static std::string Subset(const std::string& font, const std::set<char32_t>& characters,
                              const std::string& where);
};

}  // namespace ContentBuilder
