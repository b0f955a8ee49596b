#pragma once

#include <string>

#include "engine/core/Handle.h"

namespace Game {

class Triangle;

// How a hint cell looks: the outline of the piece's triangle in the piece's colour over a faint
// wash of it ("tip_{id}_{orientation}"), pulsing slowly with the hint animation. No placed piece
// looks like that, so a board full of hints never looks solved. Every hint cell is styled here
// and only here: what a hint cell shows besides is added in this one place.
class HintLook {
public:
    // "tip_7_0", "tip_7_1": the hint sprite of set id for the orientation.
    static std::string SpriteName(int id, bool flip);
    // Styles the hint cell for the piece of sprite set id.
    static void Apply(const Engine::Handle<Triangle>& cell, int id);
};

}  // namespace Game
