/*
 * Registers the component with the type registry; its code is inline.
 */
#include "widgets/CustomScrollItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(CustomScrollItem)

}  // namespace TOOLS
