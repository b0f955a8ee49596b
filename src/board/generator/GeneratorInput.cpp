/*
 * Turns the texts of the two generator inputs into checked values, appending what is wrong to the
 * caller's list of problems. A settings text has to pass the bounded parse, the record reading and
 * the range checks, in that order, before the caller's settings change. Settings are read first,
 * since their board and cell limits go on to the parser of the picture library.
 */
#include "board/generator/GeneratorInput.h"

#include <algorithm>

#include "board/generator/BoardShapes.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Record.h"

namespace Game {

bool GeneratorInput::ReadSettings(std::string_view text, const std::string& file,
                                  GeneratorSettings& settings, std::vector<std::string>& problems) {
    std::string error;
    if (!Engine::BoundedJson::Parse(text, {kMaxSettingsBytes, 8, kMaxSettingsBytes / 2}, error)) {
        problems.push_back(file + ": " + error);
        return false;
    }
    // Reading into a copy keeps the caller's settings whole when a later step fails.
    GeneratorSettings read = settings;
    if (!Engine::Record::FromJson(text, read, &error)) {
        problems.push_back(file + ": " + error);
        return false;
    }
    // The list may already hold problems from earlier reads, so only growth past this count fails
    // the settings. The checks below do not stop at the first problem, so one read reports them
    // together.
    const std::size_t before = problems.size();
    const std::vector<std::string>& known = BoardShapes::Kinds();
    for (const BoardKind& kind : read.kinds) {
        if (std::find(known.begin(), known.end(), kind.name) == known.end()) {
            problems.push_back(file + ": unknown board kind \"" + kind.name + "\"");
        }
    }
    if (read.kinds.empty() || read.levels < 1 || read.maxPieces > 12 || read.maxPieces < 2) {
        problems.push_back(file + ": needs board kinds, at least one level and 2 to 12 pieces");
    }
    if (read.pictureShare < 0 || read.pictureShare > 1 || read.pictureGap < 1 ||
        read.spikeFactor < 1 || read.spikeNeighbours < 1) {
        problems.push_back(file +
                           ": pictureShare is 0 to 1, pictureGap, spikeFactor and "
                           "spikeNeighbours at least 1");
    }
    if (problems.size() != before) {
        return false;
    }
    settings = std::move(read);
    return true;
}

PictureLibrary GeneratorInput::ReadPictures(std::string_view text, const std::string& file,
                                            const GeneratorSettings& settings,
                                            std::vector<std::string>& problems) {
    return PictureLibrary::Parse(
        text, file, {settings.maxBoardRows, settings.maxBoardCols, settings.maxCells}, problems);
}

}  // namespace Game
