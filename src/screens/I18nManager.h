#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace I18N {

// Keeps the object that carries the localization settings alive across scene loads, so the
// language chosen at the end of the preload holds in every later scene.
class I18nManager : public Engine::Component {
    ENGINE_COMPONENT(I18nManager, Engine::Component, "I18N.I18nManager")

protected:
    void Awake() override;
};

}  // namespace I18N
