#include "screens/ScreensTypes.h"

#include "screens/I18nManager.h"

namespace Game {

void RegisterScreensTypes() {
    I18N::I18nManager::StaticType();
}

}  // namespace Game
