/*
 * Finds the centre of what is drawn by merging renderer bounds; the object overload gathers the
 * renderers and hands them to the list overload.
 */
#include "board/GameDefine.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Game {

Engine::Vector3 GameDefine::GetCenter(const Engine::Handle<Engine::GameObject>& go) {
    if (!go) {
        return {};
    }
    return GetCenter(go->GetComponentsInChildren<Engine::Renderer>());
}

Engine::Vector3 GameDefine::GetCenter(
    const std::vector<Engine::Handle<Engine::Renderer>>& renderers) {
    bool any = false;
    Engine::Bounds box;
    for (const Engine::Handle<Engine::Renderer>& renderer : renderers) {
        if (!renderer) {
            continue;
        }
        const Engine::Bounds b = renderer->bounds();
        if (any) {
            box.Encapsulate(b);
        } else {
            // Starting from the first real box keeps the default one from stretching the result
            // towards the origin.
            box = b;
            any = true;
        }
    }
    return box.center;
}

}  // namespace Game
