#pragma once

#include <memory>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Game {

// One edge decoration of a cell, drawn from the cell's apex. The object's own sprite is the one
// for the horizontal edge; the two slanted edges have sprites of their own.
class Border : public Engine::Component {
    ENGINE_COMPONENT(Border, Engine::Component, "Game.Border")

public:
    // The edge shared with the neighbour (row, col - 1).
    std::shared_ptr<Engine::Sprite> leftBorder;
    // The edge shared with the neighbour (row, col + 1).
    std::shared_ptr<Engine::Sprite> rightBorder;

    // 0 keeps the horizontal edge's sprite, a negative dir draws the left edge, a positive one
    // the right edge.
    void ChangeBorder(int dir);

    // A border made from the template and turned to the edge dir (unparented); none when the
    // template makes nothing.
    static Engine::Handle<Engine::GameObject> Make(const std::shared_ptr<Engine::Template>& prefab,
                                                   int dir);

    static void Reflect(Engine::TypeBuilder<Border>& t);
};

}  // namespace Game
