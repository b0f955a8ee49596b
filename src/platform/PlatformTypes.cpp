#include "platform/PlatformTypes.h"

#include "platform/Transform.h"

namespace Engine {

void RegisterPlatformTypes() {
    Transform::StaticType();
}

}  // namespace Engine
