/*
 * Registers the marker component; it has no behaviour of its own.
 */
#include "framework/forms/BackKeyButton.h"

#include "engine/scene/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(BackKeyButton)

}  // namespace TOOLS
