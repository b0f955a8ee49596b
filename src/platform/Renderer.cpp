/*
 * Gives renderers a saved sorting order and a visibility test that matches the object's layer
 * against the camera's culling mask.
 */
#include "platform/Renderer.h"

#include "platform/Camera.h"
#include "platform/FieldCodec.h"
#include "platform/LayerMask.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Renderer)

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field("sortingOrder", &Renderer::sortingOrder);
}

bool Renderer::IsVisibleTo(const Camera& camera) const {
    return LayerMask::Contains(camera.cullingMask, gameObject().layer());
}

}  // namespace Engine
