/*
 * Supplies the out-of-line component definition that the macro generates for EdgeCollider2D.
 */
#include "platform/EdgeCollider2D.h"

#include "platform/TypeRegistry.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(EdgeCollider2D)

}  // namespace Engine
