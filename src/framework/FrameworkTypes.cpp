/*
 * Runs the type registration of the framework's components from one function.
 * RegisterFrameworkTypes calls StaticType on the messaging, asset, audio, form and adaptation
 * classes in turn and uses no result from them, so the calls matter for their effect alone.
 */
#include "framework/FrameworkTypes.h"
#include "framework/forms/BackKeyButton.h"

#include "framework/adaptation/ArcEdgeCollider2D.h"
#include "framework/adaptation/CanvasScalerAdapter.h"
#include "framework/adaptation/OrthographicCameraAdapter.h"
#include "framework/adaptation/SkeletonStateToLoop.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/assets/ResourcesManager.h"
#include "framework/audio/AudioButtonPlayer.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioPlayer.h"
#include "framework/forms/BaseUIForm.h"
#include "framework/forms/CloseFormButton.h"
#include "framework/forms/InOutAnimation.h"
#include "framework/forms/PopFormButton.h"
#include "framework/forms/UIManager.h"
#include "framework/forms/UIMaskManager.h"
#include "framework/messaging/CallbackUpdater.h"
#include "framework/messaging/MessageNode.h"

namespace TOOLS {

// A new framework component needs its include above and its own line here to be covered by this
// call. The two message classes come first, but no line uses the result of an earlier one.
void RegisterFrameworkTypes() {
    MessageNode::StaticType();
    CallbackUpdater::StaticType();
    AssetBoundleManager::StaticType();
    ResourcesManager::StaticType();
    AudioManager::StaticType();
    AudioPlayer::StaticType();
    AudioButtonPlayer::StaticType();
    UIManager::StaticType();
    UIMaskManager::StaticType();
    BaseUIForm::StaticType();
    CloseFormButton::StaticType();
    PopFormButton::StaticType();
    BackKeyButton::StaticType();
    InOutAnimation::StaticType();
    CanvasScalerAdapter::StaticType();
    OrthographicCameraAdapter::StaticType();
    ArcEdgeCollider2D::StaticType();
    SkeletonStateToLoop::StaticType();
}

}  // namespace TOOLS
