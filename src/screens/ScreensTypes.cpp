#include "screens/ScreensTypes.h"

#include "screens/CoverForm.h"
#include "screens/I18nManager.h"
#include "screens/PreloadForm.h"

namespace Game {

void RegisterScreensTypes() {
    I18N::I18nManager::StaticType();
    PreloadForm::StaticType();
    CoverForm::StaticType();
}

}  // namespace Game
