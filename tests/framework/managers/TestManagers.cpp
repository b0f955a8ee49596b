/*
 * Holds the component definitions of the three test managers, kept outside the header.
 */
#include "TestManagers.h"

#include "engine/scene/TypeRegistry.h"

namespace Testing {

ENGINE_DEFINE_COMPONENT(BaseManager)
ENGINE_DEFINE_COMPONENT(GroupA)
ENGINE_DEFINE_COMPONENT(GroupB)

}  // namespace Testing
