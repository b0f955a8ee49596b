#include "widgets/CustomScrollItem.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(CustomScrollItem)

}  // namespace TOOLS
