/*
 * Makes the ad manager's component type and the advert settings' asset format known to the engine.
 */
#include "ads/AdsTypes.h"

#include "ads/ATAdIDSetting.h"
#include "ads/ATAdManager.h"

namespace Game {

void RegisterAdsTypes() {
    ATAdManager::StaticType();
    ATAdIDSetting::RegisterFormat();
}

}  // namespace Game
