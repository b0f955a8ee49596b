#pragma once

#include <memory>

#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeBuilder.h"

namespace Game {

// A one-time snapshot of a board: one second after it starts, it enlarges the board a little,
// lets a camera draw it into the render target rt, reads that back into a texture and shows it
// as a sprite on its own renderer, then gives the board its scale back.
class SpriteMaker : public Engine::Component {
    ENGINE_COMPONENT(SpriteMaker, Engine::Component, "Game.SpriteMaker")

public:
    Engine::Handle<Engine::GameObject> board;
    std::shared_ptr<Engine::RenderTexture> rt;

    void MakeSprite();
    // Runs over two frames: the frame drawn with the enlarged board, and the next one, in which
    // the sprite is shown and the scale restored.
    Engine::Routine CaptureCamera();

    static void Reflect(Engine::TypeBuilder<SpriteMaker>& t);

protected:
    void Start() override;

private:
    Engine::Handle<Engine::SpriteRenderer> spriteRenderer;
};

}  // namespace Game
