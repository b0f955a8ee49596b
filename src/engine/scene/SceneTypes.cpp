/*
 * Registers the transform type by calling its StaticType.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/scene/Transform.h"

namespace Engine {

void RegisterSceneTypes() {
    Transform::StaticType();
}

}  // namespace Engine
