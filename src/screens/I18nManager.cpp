/*
 * Marks its own game object to survive scene loads as soon as it awakes.
 */
#include "screens/I18nManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace I18N {

ENGINE_DEFINE_COMPONENT(I18nManager)

void I18nManager::Awake() {
    Engine::GameObject::DontDestroyOnLoad(Engine::MakeHandle(&gameObject()));
}

}  // namespace I18N
