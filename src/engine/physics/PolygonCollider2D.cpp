/*
 * Defines the component type of the solid-area collider, whose behaviour is inherited.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/scene/TypeRegistry.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(PolygonCollider2D)

}  // namespace Engine
