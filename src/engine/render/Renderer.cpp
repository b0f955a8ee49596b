/*
 * Gives renderers their shared sorting field and the default visibility test, which matches the
 * object's layer against the camera's culling mask.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneFieldCodec.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Renderer)

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field("sortingOrder", &Renderer::sortingOrder);
}

bool Renderer::IsVisibleTo(const Camera& camera) const {
    return LayerMask::Contains(camera.cullingMask, gameObject().layer());
}

}  // namespace Engine
