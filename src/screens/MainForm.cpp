/*
 * Drives the level select: paging, the sign-in popup, the banner and the coin video. Awake fixes
 * the page range and the starting page and passes them to the pager; Start then brings up the
 * rest. nowPageId is changed by the arrow buttons, which then scroll the pager, and by Refresh,
 * which reads the pager's index back. A watched video travels from ShowADVideo through the relay
 * to GetCoinByAD, which stamps the time, and VideoTimeCutdown brings the button back once the
 * cooldown has passed.
 */
#include "screens/MainForm.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/assets/Template.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "framework/audio/AudioManager.h"
#include "framework/forms/InOutAnimation.h"
#include "framework/forms/UIManager.h"
#include "framework/messaging/CallbackUpdater.h"
#include "gateways/ATAdManager.h"
#include "gateways/AnalysisParams.h"
#include "gateways/RewardRelay.h"
#include "progress/GameManager.h"
#include "progress/TimeTools.h"
#include "screens/CoinsGroup.h"
#include "screens/Page.h"
#include "screens/TipsForm.h"
#include "services/Analytics.h"
#include "widgets/PageDots.h"
#include "widgets/SimpleFingerGestures.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(MainForm)

void MainForm::Reflect(Engine::TypeBuilder<MainForm>& t) {
    t.Field("eachPageItemCount", &MainForm::eachPageItemCount)
        .Field("sfg", &MainForm::sfg)
        .Field("nextBtn", &MainForm::nextBtn)
        .Field("lastBtn", &MainForm::lastBtn)
        .Field("adCoinNum", &MainForm::adCoinNum)
        .Field("signInFormPrefab", &MainForm::signInFormPrefab)
        .Field("tipsFormPrefab", &MainForm::tipsFormPrefab)
        .Field("videoBtn", &MainForm::videoBtn)
        .Field("videoTimeCd", &MainForm::videoTimeCd)
        .Field("pageDots", &MainForm::pageDots)
        .Field("progressText", &MainForm::progressText)
        .Operation("RecheckBtnsState", &MainForm::RecheckBtnsState)
        .Operation("VideoTimeCutdown", &MainForm::VideoTimeCutdown)
        .Operation("NextPage", &MainForm::NextPage)
        .Operation("LastPage", &MainForm::LastPage)
        .Operation("ShowADVideo", &MainForm::ShowADVideo)
        .Operation("GetCoinByAD", &MainForm::GetCoinByAD)
        .Operation("Refresh", &MainForm::Refresh);
}

// Levels count from 1 and pages from 0, so an exact multiple belongs to the page before the
// quotient. With 30 a page, level 30 is on page 0, level 31 on page 1 and level 60 still on page
// 1.
int MainForm::CountPageId(int lv) const {
    // A page size below 1 is a designer slip; one level a page keeps the arithmetic defined.
    const int n = std::max(eachPageItemCount, 1);
    const int q = lv / n;
    return lv == n * q ? q - 1 : q;
}

// Rounds up so that a partly filled last page counts: 61 levels at 30 a page make 3 pages.
int MainForm::PageCount() const {
    const int n = std::max(eachPageItemCount, 1);
    const int listed = GameManager::GetInstance()->ListedLevels();
    return listed / n + (listed % n != 0 ? 1 : 0);
}

void MainForm::Awake() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    // The level select plays numbered levels: a daily puzzle is chosen from its own popup.
    game->CurrentDaily.reset();
    // The furthest level reached can lie past the last playable one, so it is capped to open the
    // pager on a page with a level to play.
    const int level = std::min(game->GD().Level, game->LastPlayable());
    nowPageId = CountPageId(level);
    maxPageId = CountPageId(game->ListedLevels());
    if (sfg) {
        sfg->SetMaxItemCount(PageCount());
        sfg->SetCurrentIndex(nowPageId);
        // Gives the pager a check that is true while a popup is open.
        sfg->RegisterLimitCondition(kPopFormCondition,
                                    [] { return TOOLS::UIManager::GetInstance()->HasPopForm(); });
    }
}

void MainForm::Start() {
    callbackUpdater = GetComponent<TOOLS::CallbackUpdater>();
    // Must exist before a video can be shown, because ShowADVideo copies this pointer into its
    // reward callback.
    relay = std::make_shared<RewardRelay>(callbackUpdater);
    RecheckBtnsState();
    if (GameManager::GetInstance()->CheckTodayCanSignIn()) {
        TOOLS::UIManager::GetInstance()->PopForm(signInFormPrefab);
    }
    // A player who paid for no adverts sees no banner.
    if (GameManager::GetInstance()->GD().HasAds) {
        ATAdManager::GetInstance()->showBannerAd();
    }
    if (progressText) {
        progressText->SetArguments(
            {std::to_string(LevelsWon()), std::to_string(GameManager::GetInstance()->MaxLevel)});
    }
    if (videoBtn) {
        // Sets the button without animation on entry; only a return during the screen's life plays
        // one, from VideoTimeCutdown.
        videoBtn->SetActive(CheckVideoTimeOver());
    }
    // Runs at once and then every second, so the button comes back within about a second of the
    // cooldown's end.
    InvokeRepeating("VideoTimeCutdown", 0.0f, 1.0f);
}

void MainForm::OnDestroy() {
    if (relay) {
        // A reward callback still under way holds its own share of the relay, so the relay can
        // outlive this form and is closed explicitly.
        relay->Close();
    }
}

// Hides the arrow that would lead past either end. Call it after each change of nowPageId, since
// nothing else here updates the arrows and dots.
void MainForm::RecheckBtnsState() {
    if (lastBtn) {
        lastBtn->gameObject().SetActive(nowPageId > 0);
    }
    if (nextBtn) {
        nextBtn->gameObject().SetActive(nowPageId < maxPageId);
    }
    if (pageDots) {
        pageDots->Show(nowPageId, PageCount());
    }
}

int MainForm::LevelsWon() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    // Level is the one to play next, so the levels won are one fewer: at level 58 it is 57. The
    // inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(game->GD().Level - 1, 0, std::max(game->MaxLevel, 0));
}

// With a cooldown of 5 minutes, 299 seconds since the last reward is too early and 300 is enough.
// If the clock has been set back, the difference is negative and the button stays away.
bool MainForm::CheckVideoTimeOver() const {
    // Wide arithmetic: a record from elsewhere may hold any time at all.
    const std::int64_t since = static_cast<std::int64_t>(TimeTools::GetDateSeconds()) -
                               GameManager::GetInstance()->GD().VideoTime;
    return since >= static_cast<std::int64_t>(videoTimeCd) * 60;
}

void MainForm::VideoTimeCutdown() {
    // Acts only on a hidden button, so the entrance animation plays once per return and not every
    // second.
    if (videoBtn && !videoBtn->activeSelf() && CheckVideoTimeOver()) {
        videoBtn->SetActive(true);
        if (const Engine::Handle<TOOLS::InOutAnimation> anim =
                videoBtn->GetComponent<TOOLS::InOutAnimation>()) {
            anim->Play(false);
        }
    }
}

// The index moves first, so the arrows and dots already show the new page when the pager starts to
// scroll.
void MainForm::NextPage() {
    if (nowPageId < maxPageId) {
        ++nowPageId;
    }
    TOOLS::AudioManager::GetInstance()->PlaySound("Popping", true, false);
    RecheckBtnsState();
    if (sfg) {
        sfg->ScrollNext();
    }
}

void MainForm::LastPage() {
    if (nowPageId > 0) {
        --nowPageId;
    }
    TOOLS::AudioManager::GetInstance()->PlaySound("Popping", true, false);
    RecheckBtnsState();
    if (sfg) {
        sfg->ScrollLast();
    }
}

void MainForm::ShowADVideo() {
    // The level is taken now: the reward may come on another thread, which must not read the
    // player record.
    const int level = GameManager::GetInstance()->GD().Level;
    // Sent before the readiness check, so a tap that finds no video ready is reported as well.
    Services::Analytics::AdStart(true, AnalysisParams::RecordAd("main_coin_ad", level));
    const Engine::Handle<ATAdManager> ads = ATAdManager::GetInstance();
    if (!ads->isVideoReady()) {
        if (const Engine::Handle<TipsForm> tips =
                TOOLS::UIManager::GetInstance()->PopForm<TipsForm>(tipsFormPrefab)) {
            tips->ShowNetworkTips();
        }
        return;
    }
    // The callback gets its own copies of the relay and the handle and does not touch this form's
    // members. The handle is tested only inside the posted task, since the form may be gone by
    // then.
    const std::shared_ptr<RewardRelay> mailbox = relay;
    const Engine::Handle<MainForm> self(this);
    ads->showVideo(
        [mailbox, self, level](int) {
            Services::AnalyticsParameters params;
            Services::Analytics::AdComplete(
                true, AnalysisParams::RecordAdInto(params, "main_coin_ad", level));
            if (mailbox) {
                mailbox->Post([self] {
                    if (self) {
                        self->GetCoinByAD();
                    }
                });
            }
        },
        "");
}

void MainForm::GetCoinByAD() {
    // Restarts the cooldown that CheckVideoTimeOver measures; hiding the button below lets
    // VideoTimeCutdown bring it back later.
    GameManager::GetInstance()->GD().VideoTime = TimeTools::GetDateSeconds();
    CoinsGroup::AddCoins(adCoinNum, true);
    if (videoBtn) {
        videoBtn->SetActive(false);
    }
}

void MainForm::Refresh(Engine::Handle<Engine::GameObject> item, int index, bool init) {
    if (item) {
        if (const Engine::Handle<Page> page = item->GetComponent<Page>()) {
            page->ChangePageId(index);
        }
    }
    // During the pager's initial fill nowPageId keeps the page chosen in Awake; only later calls
    // take over the pager's index.
    if (!init && sfg) {
        nowPageId = sfg->GetCurrentIndex();
        RecheckBtnsState();
    }
}

}  // namespace Game
