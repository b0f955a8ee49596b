#include "framework/FrameworkTypes.h"

#include "framework/AssetBoundleManager.h"
#include "framework/AudioButtonPlayer.h"
#include "framework/AudioManager.h"
#include "framework/AudioPlayer.h"
#include "framework/CallbackUpdater.h"
#include "framework/MessageNode.h"
#include "framework/ResourcesManager.h"

namespace TOOLS {

void RegisterFrameworkTypes() {
    MessageNode::StaticType();
    CallbackUpdater::StaticType();
    AssetBoundleManager::StaticType();
    ResourcesManager::StaticType();
    AudioManager::StaticType();
    AudioPlayer::StaticType();
    AudioButtonPlayer::StaticType();
}

}  // namespace TOOLS
