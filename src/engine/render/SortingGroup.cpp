/*
 * Registers the sorting group component and exposes its order as a scene field.
 */
#include "engine/render/SortingGroup.h"

#include "engine/scene/SceneFieldCodec.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(SortingGroup)

void SortingGroup::Reflect(TypeBuilder<SortingGroup>& t) {
    t.Field("sortingOrder", &SortingGroup::sortingOrder);
}

}  // namespace Engine
