#pragma once

#include "engine/core/RecordBuilder.h"

namespace Game {

// How the levels after the shipped ones are made (the "endless" part of generator.json). Over
// growLevels levels the counts climb linearly from their first to their last value, the board
// limits, and stay there; every hardEvery-th level adds to them as the shipped hard levels do.
// Pictures and outlines come as in the shipped run: pictureShare of every ten levels show a
// picture, every hard level among them, none again within pictureGap levels. Each level takes
// the candidate whose trial effort is nearest its aim.
struct EndlessSettings {
    int seed = 1;
    int growLevels = 100;
    float firstPieces = 10.0f;
    float lastPieces = 10.5f;
    int firstCells = 64;
    int lastCells = 76;
    float decoys = 1.5f;
    int firstEffort = 300;
    int lastEffort = 800;
    // Pieces an outline level takes beyond the plan's: drawn boards leave their pieces more
    // places than pictures do, so fewer make them as hard.
    int outlinePieces = -1;
    // Candidates cut for one level before the nearest is taken: few, so a level is made in a
    // few milliseconds.
    int candidates = 3;

    static void Reflect(Engine::RecordBuilder<EndlessSettings>& r) {
        using S = EndlessSettings;
        r.Field("seed", &S::seed)
            .Field("growLevels", &S::growLevels)
            .Field("firstPieces", &S::firstPieces)
            .Field("lastPieces", &S::lastPieces)
            .Field("firstCells", &S::firstCells)
            .Field("lastCells", &S::lastCells)
            .Field("decoys", &S::decoys)
            .Field("firstEffort", &S::firstEffort)
            .Field("lastEffort", &S::lastEffort)
            .Field("outlinePieces", &S::outlinePieces)
            .Field("candidates", &S::candidates);
    }
};

}  // namespace Game
