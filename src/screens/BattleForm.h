#pragma once

#include <any>
#include <atomic>
#include <memory>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "framework/messaging/MessagingDelegate.h"

namespace Game {

class Battle;

// The battle screen's heads-up display: the level number, the hint bought with coins or with a
// rewarded video, the decoy removal, the reset, the hard-level background, and the win popup
// when the board sends "WinEvent". It starts after the board, so the level is built when it
// looks for decoys.
//
// The reward of a hint video may come on the advertising SDK's thread: it only sends its
// analytics event and raises a flag, which the screen polls every frame on the main thread.
class BattleForm : public Engine::Component {
    ENGINE_COMPONENT(BattleForm, Engine::Component, "Game.BattleForm")

public:
    std::shared_ptr<Engine::Template> winFormPrefab;
    std::shared_ptr<Engine::Template> tipsFormPrefab;
    Engine::Handle<Engine::Text> leveltext;
    // The caption over it: "LEVEL", or "DAILY" over the daily puzzle's date.
    Engine::Handle<Engine::LocalizedText> levelCaption;
    // Seconds after the start before the video-hint button shows.
    float adTipsShowTime = 0.0f;
    Engine::Handle<Engine::GameObject> adTipsBtn;
    Engine::Handle<Battle> battle;
    int tipsPrice = 0;
    int hardtipsPrice = 0;
    Engine::Handle<Engine::Button> tipsBtn;
    Engine::Handle<Engine::Button> adtipsBtn;
    Engine::Handle<Engine::Button> removeVirtualBtn;
    Engine::Handle<Engine::Image> bg;
    std::shared_ptr<Engine::Sprite> battleHardSprite;

    void ShowTipsWithCoin();
    void ShowTipsWithAD();
    void RemoveVirtualShape();
    void ResetAllShapes();
    void ShowAdTipsBtn();
    void DoTips();

    // A hint video has paid out and its hint is due at the next frame.
    bool NeedAdShowTips() const { return needAdShowTips->load(std::memory_order_acquire); }

    static void Reflect(Engine::TypeBuilder<BattleForm>& t);

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnWin(std::any data);
    void PopTips(bool coins);

    TOOLS::MessagingDelegate winEvent;
    // Shared with the reward callbacks, which may outlive the screen.
    std::shared_ptr<std::atomic<bool>> needAdShowTips = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Game
