/*
 * Makes the ad manager, the ad settings format and the store manager known to the engine.
 */
#include "gateways/GatewaysTypes.h"

#include "gateways/ATAdIDSetting.h"
#include "gateways/ATAdManager.h"
#include "gateways/StoreManager.h"

namespace Game {

void RegisterGatewaysTypes() {
    ATAdManager::StaticType();
    ATAdIDSetting::RegisterFormat();
    StoreManager::StaticType();
}

}  // namespace Game
