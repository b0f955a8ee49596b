/*
 * Defines the settings popup's component type, which adds no behaviour to its base form.
 */
#include "screens/SettingForm.h"

#include "engine/scene/TypeRegistry.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(SettingForm)

}  // namespace Game
