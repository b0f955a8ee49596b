/*
 * Supplies the out-of-line component definition that the macro generates for PolygonCollider2D.
 */
#include "platform/PolygonCollider2D.h"

#include "platform/TypeRegistry.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(PolygonCollider2D)

}  // namespace Engine
