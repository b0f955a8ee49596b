/*
 * Runs through the framework's component classes once and asks each for its static type, so that
 * the registry knows them by the time a scene file names one. It holds no state of its own and
 * hands nothing back.
 */
#include "framework/FrameworkTypes.h"
#include "framework/BackKeyButton.h"

#include "framework/ArcEdgeCollider2D.h"
#include "framework/AssetBoundleManager.h"
#include "framework/AudioButtonPlayer.h"
#include "framework/AudioManager.h"
#include "framework/AudioPlayer.h"
#include "framework/BaseUIForm.h"
#include "framework/CallbackUpdater.h"
#include "framework/CanvasScalerAdapter.h"
#include "framework/CloseFormButton.h"
#include "framework/InOutAnimation.h"
#include "framework/MessageNode.h"
#include "framework/OrthographicCameraAdapter.h"
#include "framework/PopFormButton.h"
#include "framework/ResourcesManager.h"
#include "framework/SkeletonStateToLoop.h"
#include "framework/UIManager.h"
#include "framework/UIMaskManager.h"

namespace TOOLS {

// The calls are made for their effect and their results are dropped. A new framework component
// that scene files should name needs its own line here, along with its header above.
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
