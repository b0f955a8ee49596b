#include "board/Border.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneFieldCodec.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(Border)

void Border::Reflect(Engine::TypeBuilder<Border>& t) {
    t.Field("leftBorder", &Border::leftBorder).Field("rightBorder", &Border::rightBorder);
}

void Border::ChangeBorder(int dir) {
    if (dir == 0) {
        return;
    }
    if (const auto renderer = GetComponent<Engine::SpriteRenderer>()) {
        renderer->SetSprite(dir < 0 ? leftBorder : rightBorder);
    }
}

}  // namespace Game
