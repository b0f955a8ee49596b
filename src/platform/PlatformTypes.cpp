#include "platform/PlatformTypes.h"

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Transform.h"

namespace Engine {

void RegisterPlatformTypes() {
    Transform::StaticType();
    AudioSource::StaticType();
    Button::StaticType();
}

}  // namespace Engine
