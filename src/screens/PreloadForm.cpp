/*
 * Runs the start-up from the first scene to the first one the player uses. Awake passes the
 * scene's values to the managers and reads the bundle configuration; Init then starts the asset
 * store, whose success callback runs LoadBoundles and whose failure callback ends in ShowDamaged.
 * LoadBoundles hands over to LoadCompleted, which checks the bundles, prepares sprites and levels
 * and schedules ToCoverScene. The static setters only write to ScreensRunState, which is read once
 * the bundles are in, so they have to be called before that.
 */
#include "screens/PreloadForm.h"

#include "board/LevelSource.h"
#include "board/generator/EndlessLevels.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Localization.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/forms/UIManager.h"
#include "gateways/ATAdManager.h"
#include "gateways/AnalysisParams.h"
#include "gateways/StoreManager.h"
#include "progress/DailyRecord.h"
#include "progress/GameManager.h"
#include "progress/TimeTools.h"
#include "screens/SceneNames.h"
#include "screens/ScreensRunState.h"
#include "screens/StorageBanner.h"
#include "services/Analytics.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(PreloadForm)

void PreloadForm::Reflect(Engine::TypeBuilder<PreloadForm>& t) {
    // LoadCompleted passes the operation's name "ToCoverScene" to Invoke as a string, so the two
    // spellings must stay the same.
    t.Field("maxLevel", &PreloadForm::maxLevel)
        .Field("abConfigJson", &PreloadForm::abConfigJson)
        .Field("preloadTime", &PreloadForm::preloadTime)
        .Field("testMode", &PreloadForm::testMode)
        .Field("engLoading", &PreloadForm::engLoading)
        .Field("chsLoading", &PreloadForm::chsLoading)
        .Field("damagedNotice", &PreloadForm::damagedNotice)
        .Operation("ToCoverScene", &PreloadForm::ToCoverScene);
}

bool PreloadForm::IsSimplifiedChinese() {
    return Engine::Application::systemLanguage() == Engine::SystemLanguage::ChineseSimplified;
}

// The scene and the level are stored apart, and SetStartDaily overwrites only the scene. After
// SetStartScene("MainScene", 5) and then SetStartDaily(), the run holds "BattleScene", level 5 and
// the daily flag; in the other order the scene is "MainScene" with the flag still set.
void PreloadForm::SetStartScene(std::string scene, std::optional<int> level) {
    ScreensRunState& run = Engine::Runtime::Current().Service<ScreensRunState>();
    run.startScene = std::move(scene);
    run.startLevel = level;
}

void PreloadForm::SetStartDaily() {
    ScreensRunState& run = Engine::Runtime::Current().Service<ScreensRunState>();
    run.startScene = SceneNames::kBattleScene;
    run.startDaily = true;
}

bool PreloadForm::ContentDamaged() {
    // TryCurrent lets this be asked when no run exists; the answer is then false.
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    return runtime && runtime->Service<ScreensRunState>().contentDamaged;
}

void PreloadForm::Awake() {
    Engine::Application::SetTargetFrameRate(60);
    Engine::Input::SetMultiTouchEnabled(false);
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    game->MaxLevel = maxLevel;
    game->LastLevel = EndlessLevels::kLastLevel;
    game->IsTestMode = testMode;
    // Fills abConfig, so it has to come before the audio bundle name is taken from it on the next
    // line, and before Init's callback copies the bundle names.
    ReadConfig();
    TOOLS::AudioManager::GetInstance()->SetAudioAbName(abConfig.audioAbName);
    const bool chinese = IsSimplifiedChinese();
    if (engLoading) {
        engLoading->SetActive(!chinese);
    }
    if (chsLoading) {
        chsLoading->SetActive(chinese);
    }
}

void PreloadForm::ReadConfig() {
    // A missing or unreadable configuration is logged but does not stop the preload: Awake carries
    // on, and LoadBoundles later works with the names abConfig then holds.
    if (!abConfigJson) {
        Engine::Log::Error(
            "PreloadForm: no bundle configuration (abConfigJson) is set; no "
            "bundle is loaded");
        return;
    }
    std::string error;
    if (!AbConfig::Read(abConfigJson->text(), abConfig, error)) {
        Engine::Log::Error("PreloadForm: the bundle configuration \"" + abConfigJson->name() +
                           "\" cannot be read (" + error + "); no bundle is loaded");
    }
}

void PreloadForm::Start() {
    Init();
}

void PreloadForm::Init() {
    ATAdManager::GetInstance()->initSDK();
    StoreManager::GetInstance()->InitStore();
    // The store calls back later, when this component may be gone, so the callbacks hold a handle
    // and test it instead of capturing the bare pointer.
    const Engine::Handle<PreloadForm> self(this);
    TOOLS::AssetBoundleManager::GetInstance()->InitToolsAsset(
        [self] {
            if (!self) {
                return;
            }
            self->StartCoroutine(self->LoadBoundles(
                self->abConfig.abNames, [self](std::shared_ptr<Engine::AssetBundle> ab) {
                    if (self) {
                        self->LoadCompleted(ab);
                    }
                }));
        },
        [self](const std::string& what) {
            if (self) {
                self->ShowDamaged(what);
            }
        });
}

Engine::Routine PreloadForm::LoadBoundles(std::vector<std::string> abNames,
                                          TOOLS::LoadABCompleteDelegate finalHandle) {
    const Engine::Handle<TOOLS::AssetBoundleManager> store =
        TOOLS::AssetBoundleManager::GetInstance();
    // The flag is shared because the delegate is copied into the load while the coroutine reads
    // the flag after the loop; a plain captured bool would be changed only in the copy.
    const auto handed = std::make_shared<bool>(false);
    const TOOLS::LoadABCompleteDelegate last =
        [handed, finalHandle](std::shared_ptr<Engine::AssetBundle> ab) {
            *handed = true;
            if (finalHandle) {
                finalHandle(std::move(ab));
            }
        };
    for (std::size_t i = 0; i < abNames.size(); ++i) {
        // Named locals, not temporaries, live across the wait: g++ 12 destroys a temporary of
        // a conditional expression inside co_await twice.
        TOOLS::LoadABCompleteDelegate handler;
        // Only the last load gets a handler. With three names, i = 0 and 1 pass an empty delegate
        // and i = 2 passes the one that sets the flag and calls finalHandle.
        if (i + 1 == abNames.size()) {
            handler = last;
        }
        Engine::Routine load = store->LoadAssetBoundleAsync(abNames[i], std::move(handler));
        // Waiting here keeps the loads strictly one after the other, so when the last one reports,
        // the earlier ones are over.
        co_await std::move(load);
    }
    // The last load reports only a bundle it opened itself. Without that report the preload
    // would wait for ever, so it says why and goes on with the bundles that did load.
    if (!*handed) {
        if (abNames.empty()) {
            Engine::Log::Error(
                "PreloadForm: the bundle configuration lists no bundles "
                "(abNames); going on without them");
        } else {
            Engine::Log::Error("PreloadForm: the last bundle of the configuration, \"" +
                               abNames.back() +
                               "\", was loaded already, so its load reports nothing; going on");
        }
        // Calls finalHandle directly, since the wrapped delegate did not run; without this
        // LoadCompleted would not be reached and the cover never scheduled.
        if (finalHandle) {
            finalHandle(store->CachedBundle(abNames.empty() ? "" : abNames.back()));
        }
    }
}

// Ignores the bundle it is handed and looks at the store's cache for every configured name
// instead. The flag lets the work below run once, however often a load reports.
void PreloadForm::LoadCompleted(const std::shared_ptr<Engine::AssetBundle>&) {
    if (loadCompleted) {
        return;
    }
    loadCompleted = true;
    const Engine::Handle<TOOLS::AssetBoundleManager> store =
        TOOLS::AssetBoundleManager::GetInstance();
    for (const std::string& name : abConfig.abNames) {
        // A name that is cached with a null bundle stands for a load that failed. Returning here
        // leaves ToCoverScene unscheduled, which is what keeps the preload on the damaged message.
        if (store->IsBundleCached(name) && !store->CachedBundle(name)) {
            ShowDamaged("the bundle \"" + name + "\" cannot be read");
            return;
        }
    }
    TOOLS::AssetBoundleManager::GetInstance()->LoadAssets<Engine::Sprite>(kSpriteBundle, true);
    MakeLevelsAhead();
    Invoke("ToCoverScene", preloadTime);
}

// Today's daily puzzle and, past the shipped levels, the level to play next are made while the
// preload waits, so that neither costs a frame later.
void PreloadForm::MakeLevelsAhead() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    LevelSource& source = LevelSource::Current();
    source.MakeDailyDuringLoad(TimeTools::GetDateDays());
    const ScreensRunState& run = Engine::Runtime::Current().Service<ScreensRunState>();
    // A level asked for at launch goes before the saved one, because ToCoverScene will make it the
    // current level. Without either, when the game data is not loaded, only the daily puzzle is
    // made.
    if (run.startLevel) {
        source.MakeDuringLoad(*run.startLevel);
    } else if (game->IsLoaded()) {
        source.MakeDuringLoad(game->GD().Level);
    }
}

void PreloadForm::ToCoverScene() {
    CheckLanguage();
    // From here on the player is told when their progress cannot be kept.
    StorageBanner::Create();
    const ScreensRunState& run = Engine::Runtime::Current().Service<ScreensRunState>();
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    if (run.startLevel) {
        game->CurrentLevel = *run.startLevel;
    }
    if (run.startDaily) {
        // The day is read once, so the puzzle to be played and the analytics record name the same
        // day even if midnight passes between the two lines.
        const int today = TimeTools::GetDateDays();
        game->CurrentDaily = today;
        Services::Analytics::CustomEvent("daily_start",
                                         AnalysisParams::RecordDaily(DailyRecord::DateOf(today)));
    }
    TOOLS::UIManager::GetInstance()->LoadScene(run.startScene.empty() ? SceneNames::kCoverScene
                                                                      : run.startScene);
}

void PreloadForm::ShowDamaged(const std::string& what) {
    // Both the store's failure callback and LoadCompleted can end here; the flag keeps it to one
    // error line.
    if (damaged) {
        return;
    }
    damaged = true;
    Engine::Runtime::Current().Service<ScreensRunState>().contentDamaged = true;
    Engine::Log::Error("The game's files are damaged (" + what +
                       "); the game cannot start until it is installed again");
    // ToCoverScene, the other place that sets the language, is not reached after damage, so it is
    // set here before the notice becomes visible.
    CheckLanguage();
    for (const Engine::Handle<Engine::GameObject>& loading : {engLoading, chsLoading}) {
        if (loading) {
            loading->SetActive(false);
        }
    }
    if (damagedNotice) {
        damagedNotice->SetActive(true);
    }
}

void PreloadForm::CheckLanguage() {
    Engine::Localization::SetCurrentLanguage(IsSimplifiedChinese() ? "Chinese" : "English");
}

}  // namespace Game
