/*
 * Brings the input files of the commands into memory and prints what is wrong with them, so that a
 * caller only has to test the result and stop. The settings come first, because the paths of the
 * picture library and of the colours are taken from them. No state is kept between calls.
 */
#include "levels/ToolInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "board/generator/GeneratorInput.h"
#include "levels/LevelSet.h"

namespace Game {

namespace fs = std::filesystem;

namespace {

// Files named in the settings are looked up from the settings file's folder and not from the
// working folder; an absolute path replaces the folder.
fs::path BesideSettings(const std::string& settingsPath, const std::string& file) {
    return fs::path(settingsPath).parent_path() / file;
}

}  // namespace

bool ToolInput::ReadFile(const fs::path& path, std::string& text) {
    // Binary, as in WriteIfChanged, so that the comparison there sees the exact bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool ToolInput::WriteIfChanged(const fs::path& path, const std::string& text) {
    std::string old;
    // A file that cannot be read, such as one not there yet, counts as different and is written.
    if (ReadFile(path, old) && old == text) {
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool ToolInput::LoadSettings(const std::string& path, GeneratorSettings& settings) {
    std::string text;
    if (!ReadFile(path, text)) {
        fmt::print(stderr, "error: cannot read the settings file {}\n", path);
        return false;
    }
    std::vector<std::string> problems;
    const bool ok = GeneratorInput::ReadSettings(text, path, settings, problems);
    for (const std::string& p : problems) {
        fmt::print(stderr, "error: {}\n", p);
    }
    return ok;
}

PictureLibrary ToolInput::LoadPictures(const std::string& settingsPath,
                                       const GeneratorSettings& settings, bool& ok) {
    const fs::path path = BesideSettings(settingsPath, settings.pictures);
    std::string text;
    if (!ReadFile(path, text)) {
        fmt::print(stderr, "error: cannot read the picture library {}\n", path.string());
        ok = false;
        return {};
    }
    std::vector<std::string> errors;
    PictureLibrary library = GeneratorInput::ReadPictures(text, path.string(), settings, errors);
    for (const std::string& e : errors) {
        fmt::print(stderr, "error: {}\n", e);
    }
    // Set on success as well, so an earlier false in the caller's flag is overwritten.
    ok = errors.empty();
    return library;
}

std::optional<PieceColours> ToolInput::LoadColours(const std::string& settingsPath,
                                                   const GeneratorSettings& settings) {
    std::string error;
    std::optional<PieceColours> colours =
        PieceColours::Read(BesideSettings(settingsPath, settings.pieceColours).string(), error);
    if (!colours) {
        fmt::print(stderr, "error: {}\n", error);
    }
    return colours;
}

bool ToolInput::ReadLevels(const std::string& path, std::vector<LevelText>& levels) {
    std::string error;
    if (!LevelSet::Read(path, levels, error)) {
        fmt::print(stderr, "error: {}\n", error);
        return false;
    }
    // Callers rely on at least one level after true; the numbering check in verify takes the
    // highest number without asking.
    if (levels.empty()) {
        fmt::print(stderr, "error: {}: no level files (level_N.json)\n", path);
        return false;
    }
    return true;
}

}  // namespace Game
