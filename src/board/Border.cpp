/*
 * Picks the sprite of an edge decoration from the sign of a direction. Make instantiates the
 * template and passes the direction on to ChangeBorder.
 */
#include "board/Border.h"

#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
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
        // Only the sign counts: -1 and -3 both give the left sprite.
        renderer->SetSprite(dir < 0 ? leftBorder : rightBorder);
    }
}

Engine::Handle<Engine::GameObject> Border::Make(const std::shared_ptr<Engine::Template>& prefab,
                                                int dir) {
    const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Instantiate(prefab);
    // A template without a Border component still yields its object, with its sprite unchanged.
    if (go) {
        if (const Engine::Handle<Border> border = go->GetComponent<Border>()) {
            border->ChangeBorder(dir);
        }
    }
    return go;
}

}  // namespace Game
