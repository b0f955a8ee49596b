#pragma once

namespace Game {

// What the generator aims at for one level.
struct LevelPlan {
    int level = 1;
    bool hard = false;
    int pieces = 2;  // real pieces
    int cells = 8;   // board cells
    int decoys = 0;
    int minPieceCells = 2;
    int maxPieceCells = 9;
    int picture = -1;       // the library's picture for the board; -1 for a drawn outline
    int otherPicture = -1;  // a second picture to choose from, or -1
    bool mirrored = false;
};

}  // namespace Game
