/*
 * Gives the level commands their input and writes their output, turning failures into a message
 * and a return value instead of an exception of its own. LoadSettings comes first, since the
 * loaders for pictures and colours take their file names from the checked settings and look for
 * them beside the settings file. All the text loaded here directly goes through ReadFile, which
 * WriteIfChanged also uses to compare old and new content. No state is kept between calls.
 */
#include "levels/ToolInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Record.h"
#include "levels/BoardShapes.h"
#include "levels/LevelSet.h"

namespace Game {

namespace fs = std::filesystem;

namespace {

// The path is relative to the settings file's folder, not the working directory: "a/b/set.json"
// and "p.txt" give "a/b/p.txt". An absolute file name replaces the folder.
fs::path BesideSettings(const std::string& settingsPath, const std::string& file) {
    return fs::path(settingsPath).parent_path() / file;
}

}  // namespace

// On failure text is left as it was. Binary mode keeps line ends as stored, so WriteIfChanged
// compares exact bytes. An empty file gives an empty text and true.
bool ToolInput::ReadFile(const fs::path& path, std::string& text) {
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
    // A file that cannot be read counts as changed, so a first run creates it.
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
    std::string error;
    if (!Engine::Record::FromJson(text, settings, &error)) {
        fmt::print(stderr, "error: {}: {}\n", path, error);
        return false;
    }
    // Kind names are checked here so that a misspelt one is reported with the settings file's name
    // before a level is made.
    const std::vector<std::string>& known = BoardShapes::Kinds();
    for (const BoardKind& kind : settings.kinds) {
        if (std::find(known.begin(), known.end(), kind.name) == known.end()) {
            fmt::print(stderr, "error: {}: unknown board kind \"{}\"\n", path, kind.name);
            return false;
        }
    }
    if (settings.kinds.empty() || settings.levels < 1 || settings.maxPieces > 12 ||
        settings.maxPieces < 2) {
        fmt::print(stderr, "error: {}: needs board kinds, at least one level and 2 to 12 pieces\n",
                   path);
        return false;
    }
    if (settings.pictureShare < 0 || settings.pictureShare > 1 || settings.pictureGap < 1 ||
        settings.spikeFactor < 1 || settings.spikeNeighbours < 1) {
        fmt::print(stderr,
                   "error: {}: pictureShare is 0 to 1, pictureGap, spikeFactor and "
                   "spikeNeighbours at least 1\n",
                   path);
        return false;
    }
    return true;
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
    PictureLibrary library = PictureLibrary::Parse(
        text, path.string(), {settings.maxBoardRows, settings.maxBoardCols, settings.maxCells},
        errors);
    for (const std::string& e : errors) {
        fmt::print(stderr, "error: {}\n", e);
    }
    // One error is enough to clear ok, but the library is still returned and the caller decides
    // whether to go on.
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
    // NumberingProblems in main.cpp relies on this refusal, as it reads the highest number of the
    // list.
    if (levels.empty()) {
        fmt::print(stderr, "error: {}: no level files (level_N.json)\n", path);
        return false;
    }
    return true;
}

}  // namespace Game
