/*
 * Defines the component type of the open-line collider, whose behaviour is inherited.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/scene/TypeRegistry.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(EdgeCollider2D)

}  // namespace Engine
