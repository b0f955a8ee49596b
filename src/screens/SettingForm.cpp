#include "screens/SettingForm.h"

#include "platform/TypeRegistry.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(SettingForm)

}  // namespace Game
