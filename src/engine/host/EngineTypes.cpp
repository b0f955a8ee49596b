/*
 * Calls the modules' registration functions one after another in a fixed order, scene types first
 * and the back end last; a new module's function has to be added here.
 */
#include "engine/host/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/backend/BackendTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

void RegisterEngineTypes() {
    RegisterSceneTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterUiTypes();
    RegisterBackendTypes();
}

}  // namespace Engine
