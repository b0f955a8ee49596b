/*
 * Builds the sprite name from the set id and the cell's own orientation, so callers pass only the
 * id.
 */
#include "board/HintLook.h"

#include <fmt/format.h>

#include "board/Triangle.h"

namespace Game {

std::string HintLook::SpriteName(int id, bool flip) {
    return fmt::format("tip_{}_{}", id, flip ? 1 : 0);
}

void HintLook::Apply(const Engine::Handle<Triangle>& cell, int id) {
    if (cell) {
        cell->ShowSprite(SpriteName(id, cell->Fliped));
    }
}

}  // namespace Game
