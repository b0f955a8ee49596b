/*
 * Registers component types by calling StaticType() on each screen class and, for the whole game,
 * by running the registration of every layer in turn. Scene files name components by their
 * registered names, so registration has to be done before a scene that uses them is read.
 */
#include "screens/ScreensTypes.h"

#include "board/BoardTypes.h"
#include "engine/host/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "gateways/GatewaysTypes.h"
#include "progress/ProgressTypes.h"
#include "screens/AudioPanel.h"
#include "screens/AutoPlayer.h"
#include "screens/BattleForm.h"
#include "screens/CoinsGroup.h"
#include "screens/CoverForm.h"
#include "screens/DailyButton.h"
#include "screens/DailyDayItem.h"
#include "screens/DailyForm.h"
#include "screens/DailySignInForm.h"
#include "screens/FirstLevelGuide.h"
#include "screens/I18nManager.h"
#include "screens/LevelBtnItem.h"
#include "screens/MainForm.h"
#include "screens/Page.h"
#include "screens/PauseForm.h"
#include "screens/PreferencesPanel.h"
#include "screens/PreloadForm.h"
#include "screens/SettingForm.h"
#include "screens/ShopForm.h"
#include "screens/SignInDayItem.h"
#include "screens/StorageBanner.h"
#include "screens/TipsForm.h"
#include "screens/WinForm.h"
#include "widgets/WidgetsTypes.h"

namespace Game {

// The returned values are dropped; the calls are made for the registration they cause. A new
// screen component needs its own line here, or scene files cannot name it.
void RegisterScreensTypes() {
    I18N::I18nManager::StaticType();
    PreloadForm::StaticType();
    CoverForm::StaticType();
    MainForm::StaticType();
    Page::StaticType();
    LevelBtnItem::StaticType();
    BattleForm::StaticType();
    FirstLevelGuide::StaticType();
    WinForm::StaticType();
    PauseForm::StaticType();
    TipsForm::StaticType();
    StorageBanner::StaticType();
    CoinsGroup::StaticType();
    DailySignInForm::StaticType();
    DailyButton::StaticType();
    DailyForm::StaticType();
    DailyDayItem::StaticType();
    SignInDayItem::StaticType();
    ShopForm::StaticType();
    SettingForm::StaticType();
    AudioPanel::StaticType();
    PreferencesPanel::StaticType();
    AutoPlayer::StaticType();
}

void RegisterGameTypes() {
    // The order goes from the base layers to those that build on them: the forms, for example,
    // derive from the framework's BaseUIForm, so the framework comes before the screens.
    Engine::RegisterEngineTypes();
    TOOLS::RegisterFrameworkTypes();
    Game::RegisterProgressTypes();
    Game::RegisterGatewaysTypes();
    Game::RegisterBoardTypes();
    TOOLS::RegisterWidgetsTypes();
    RegisterScreensTypes();
}

}  // namespace Game
