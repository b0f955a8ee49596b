#pragma once

#include <string>
#include <vector>

#include "board/generator/BoardKind.h"
#include "board/generator/DailySettings.h"
#include "board/generator/EndlessSettings.h"
#include "board/level/LevelLimits.h"
#include "engine/core/RecordBuilder.h"

namespace Game {

// The level generator's settings (content/levels/generator.json). Counts climb from their first
// to their last value along t^climbExponent, t running from 0 at level 1 to 1 at the last level;
// every hardEvery-th level adds pieces, cells and decoys.
struct GeneratorSettings {
    int seed = 1;
    int levels = 200;

    float firstPieces = 2.5f;
    float lastPieces = 10.0f;
    float firstCells = 8.0f;
    float lastCells = 76.0f;
    float climbExponent = 0.8f;
    float cellJitter = 0.06f;  // relative spread of the board size around the curve
    float pieceJitter = 0.4f;  // spread of the piece count around the curve

    int firstDecoyLevel = 12;
    float firstDecoys = 0.3f;
    float lastDecoys = 1.5f;

    int hardEvery = 10;
    int hardExtraPieces = 1;
    float hardCellFactor = 1.12f;
    int hardExtraDecoys = 1;

    int maxCells = 90;
    int minPieceCells = 2;
    int maxPieceCells = 9;
    int maxPieceRows = 5;
    int maxBoardRows = 7;
    int maxBoardCols = 16;
    int maxPieces = 12;

    // Search effort: boards tried per level, cuts tried per board, unique candidates wanted per
    // piece count, and the node budget of one uniqueness check. Candidates are cut with the
    // plan's number of pieces and with up to pieceSpread fewer and more, so that the climb has
    // easier and harder ones to choose from.
    int boardsPerLevel = 400;
    int cutsPerBoard = 12;
    int candidates = 3;
    int pieceSpread = 1;
    int nodeBudget = 200000;

    std::vector<BoardKind> kinds;

    // Picture boards: the library and the colour recipe (paths relative to the settings file),
    // the share of levels with a picture board, the first level that may have an outline
    // instead, and the number of levels before a picture may come back: any pictureGap levels
    // in a row show a picture at most once.
    std::string pictures = "pictures.txt";
    std::string pieceColours = "../art/cells.json";
    float pictureShare = 0.7f;
    int firstOutlineLevel = 6;
    int pictureGap = 20;

    // The climb: a level outside the hard ones takes at most spikeFactor times the median effort
    // of its spikeNeighbours nearest levels; a hard level aims at hardPeak times the curve.
    float spikeFactor = 2.0f;
    int spikeNeighbours = 10;
    float hardPeak = 4.0f;

    // The levels after the last shipped one, and the daily puzzle.
    EndlessSettings endless;
    DailySettings daily;

    LevelLimits Limits() const {
        LevelLimits limits;
        limits.minPieceCells = minPieceCells;
        limits.maxPieceCells = maxPieceCells;
        limits.maxPieceRows = maxPieceRows;
        limits.maxBoardRows = maxBoardRows;
        limits.maxBoardCols = maxBoardCols;
        limits.maxPieces = maxPieces;
        return limits;
    }

    static void Reflect(Engine::RecordBuilder<GeneratorSettings>& r) {
        using S = GeneratorSettings;
        r.Field("seed", &S::seed)
            .Field("levels", &S::levels)
            .Field("firstPieces", &S::firstPieces)
            .Field("lastPieces", &S::lastPieces)
            .Field("firstCells", &S::firstCells)
            .Field("lastCells", &S::lastCells)
            .Field("climbExponent", &S::climbExponent)
            .Field("cellJitter", &S::cellJitter)
            .Field("pieceJitter", &S::pieceJitter)
            .Field("firstDecoyLevel", &S::firstDecoyLevel)
            .Field("firstDecoys", &S::firstDecoys)
            .Field("lastDecoys", &S::lastDecoys)
            .Field("hardEvery", &S::hardEvery)
            .Field("hardExtraPieces", &S::hardExtraPieces)
            .Field("hardCellFactor", &S::hardCellFactor)
            .Field("hardExtraDecoys", &S::hardExtraDecoys)
            .Field("maxCells", &S::maxCells)
            .Field("minPieceCells", &S::minPieceCells)
            .Field("maxPieceCells", &S::maxPieceCells)
            .Field("maxPieceRows", &S::maxPieceRows)
            .Field("maxBoardRows", &S::maxBoardRows)
            .Field("maxBoardCols", &S::maxBoardCols)
            .Field("maxPieces", &S::maxPieces)
            .Field("boardsPerLevel", &S::boardsPerLevel)
            .Field("cutsPerBoard", &S::cutsPerBoard)
            .Field("candidates", &S::candidates)
            .Field("pieceSpread", &S::pieceSpread)
            .Field("nodeBudget", &S::nodeBudget)
            .Field("kinds", &S::kinds)
            .Field("pictures", &S::pictures)
            .Field("pieceColours", &S::pieceColours)
            .Field("pictureShare", &S::pictureShare)
            .Field("firstOutlineLevel", &S::firstOutlineLevel)
            .Field("pictureGap", &S::pictureGap)
            .Field("spikeFactor", &S::spikeFactor)
            .Field("spikeNeighbours", &S::spikeNeighbours)
            .Field("hardPeak", &S::hardPeak)
            .Field("endless", &S::endless)
            .Field("daily", &S::daily);
    }
};

}  // namespace Game
