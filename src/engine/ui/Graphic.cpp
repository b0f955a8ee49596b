/*
 * Gives drawable UI components their shared rectangle and colour handling.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Graphic)

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    // The tint is not a reflected field, so it starts white and is set at run time.
    t.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    // A rectangle already on the object is kept.
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
}

Color Graphic::drawnColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

Handle<RectTransform> Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace Engine
