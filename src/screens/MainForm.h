#pragma once

#include <memory>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace TOOLS {
class CallbackUpdater;
class PageDots;
class SimpleFingerGestures;
}  // namespace TOOLS

namespace Game {

class RewardRelay;

// The level select: pages of level buttons in the swipe pager, turned by swipes or by the next
// and previous buttons, with a dot for each page and the count of levels won; the sign-in popup
// when a sign-in is due, the banner advert while the player has adverts, and a video button
// that grants coins, at most once per cooldown.
//
// The creation step (Awake) sets up the pager before anything in the scene starts, so the
// pager's pool is made with the page count and the page of the furthest level reached. The
// reward of the coin video may come on the advertising SDK's thread: it sends its analytics
// event and hands the payout to the main thread through the screen's CallbackUpdater.
class MainForm : public Engine::Component {
    ENGINE_COMPONENT(MainForm, Engine::Component, "Game.MainForm")

public:
    static constexpr const char* kPopFormCondition = "PopForm";

    int eachPageItemCount = 30;
    Engine::Handle<TOOLS::SimpleFingerGestures> sfg;
    Engine::Handle<Engine::Button> nextBtn;
    Engine::Handle<Engine::Button> lastBtn;
    int adCoinNum = 0;
    std::shared_ptr<Engine::Template> signInFormPrefab;
    std::shared_ptr<Engine::Template> tipsFormPrefab;
    Engine::Handle<TOOLS::PageDots> pageDots;
    // "57 / 200": the levels won of all the game's levels.
    Engine::Handle<Engine::LocalizedText> progressText;

    // The 0-based page that holds level lv (-1 for 0).
    int CountPageId(int lv) const;
    // Pages for the game's levels.
    int PageCount() const;
    // The page buttons and the dots for the page shown.
    void RecheckBtnsState();
    // The levels won, as the progress text shows them.
    static int LevelsWon();
    bool CheckVideoTimeOver() const;
    void VideoTimeCutdown();
    void NextPage();
    void LastPage();
    void ShowADVideo();
    void GetCoinByAD();
    // The pager's refresh listener.
    void Refresh(Engine::Handle<Engine::GameObject> item, int index, bool init);

    int NowPageId() const { return nowPageId; }
    int MaxPageId() const { return maxPageId; }
    Engine::Handle<Engine::GameObject> VideoBtn() const { return videoBtn; }

    static void Reflect(Engine::TypeBuilder<MainForm>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::GameObject> videoBtn;
    // Cooldown of the video reward in minutes.
    int videoTimeCd = 5;
    int nowPageId = 0;
    int maxPageId = 0;
    Engine::Handle<TOOLS::CallbackUpdater> callbackUpdater;
    std::shared_ptr<RewardRelay> relay;
};

}  // namespace Game
