#include "framework/FrameworkTypes.h"

#include "framework/CallbackUpdater.h"
#include "framework/MessageNode.h"

namespace TOOLS {

void RegisterFrameworkTypes() {
    MessageNode::StaticType();
    CallbackUpdater::StaticType();
}

}  // namespace TOOLS
