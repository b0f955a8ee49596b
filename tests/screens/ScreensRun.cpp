#include "ScreensRun.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "board/generator/EndlessLevels.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputService.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LocalClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/forms/UIManager.h"
#include "gateways/ATAdManager.h"
#include "progress/GameManager.h"
#include "screens/BattleForm.h"
#include "screens/ScreensTypes.h"
#include "screens/WinForm.h"
#include "services/AdMediation.h"
#include "services/Analytics.h"
#include "support/Files.h"
#include "support/StandInArt.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(FACETS_SOURCE_DIR) / "content";

// Copies one level only: a folder inside the source would be read as if it were a file. The file
// name keeps its extension, and so the resource name does too.
void CopyFolder(const ContentDir& content, const fs::path& from, const std::string& into) {
    for (const auto& item : fs::directory_iterator(from)) {
        content.Resource(into + "/" + item.path().filename().string(), Files::Read(item.path()));
    }
}

}  // namespace

const char* const ScreensRun::kTwoPieces =
    R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}, {"id": 2, "shape": [[0, 2, 0], [0, 3, 1]]}])";
// Piece 4 repeats two cells of piece 1 and carries real 0, so the other three pieces already cover
// the whole picture without it.
const char* const ScreensRun::kWithDecoy =
    R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1], [1, 0, 1], [1, 1, 0]]},
        {"id": 2, "shape": [[0, 2, 0], [0, 3, 1], [1, 2, 1], [1, 3, 0]]},
        {"id": 3, "shape": [[0, 4, 0], [0, 5, 1], [1, 4, 1], [1, 5, 0]]},
        {"id": 4, "shape": [[0, 0, 0], [0, 1, 1]], "real": 0}])";
// SetVideoReady and Reward both use this placement, so the video made ready is also the one
// rewarded.
const char* const ScreensRun::kVideo = "facets_rewarded_main";

ScreensRun::ScreensRun(int maxLevel, const std::map<int, std::string>& levels) {
    // Starts from the current settings and replaces just two. The data path lies inside the run's
    // own content folder, so the player record is written there.
    Engine::Application::Settings settings = Engine::Application::settings();
    settings.persistentDataPath = content_.dir().str() + "/data";
    settings.locale = "en_US";
    Engine::Application::Configure(settings);
    // A fixed time keeps whatever depends on the date the same on each run of the tests.
    Engine::LocalClock::Set(Engine::LocalClock::FromCivil(2026, 12, 22, 10, 0, 0));

    // The game's own designer data.
    CopyFolder(content_, kSource / "templates/forms", "forms");
    CopyFolder(content_, kSource / "templates/main", "main");
    CopyFolder(content_, kSource / "templates/board", "board");
    CopyFolder(content_, kSource / "anim", "anim");
    CopyFolder(content_, kSource / "resources/i18n", "i18n");
    content_.Resource("ATAdIDSetting.asset.json",
                      Files::Read(kSource / "resources/ATAdIDSetting.asset.json"));
    // Stand-ins for the drawn art: every sprite of the UI recipes, the board's borders.
    for (const char* recipe : {"art/ui.json", "art/backgrounds.json"}) {
        const nlohmann::json art = nlohmann::json::parse(Files::Read(kSource / recipe));
        for (const nlohmann::json& sprite : art["sprites"]) {
            content_.Resource("ui/" + sprite["name"].get<std::string>() + ".png",
                              StandInArt::WhitePng(8, 8));
        }
    }
    // Orientation 0 has its pivot on the bottom edge and 1 on the top edge: for o = 1 the text
    // comes out as {"pivot": [0.5, 1]}. The doubled braces are how fmt writes a single one.
    for (int o = 0; o < 2; ++o) {
        for (const char* edge : {"base", "left", "right"}) {
            const std::string name = fmt::format("board/border_{}_{}", o, edge);
            content_.Resource(name + ".png", StandInArt::WhitePng(100, 87));
            content_.Resource(name + ".png.meta",
                              fmt::format(R"({{"pivot": [0.5, {}]}})", o == 1 ? 1 : 0));
        }
    }

    ZipBuilder tris;
    // The cell sprites of every set, their hint looks and the light of a win.
    for (int o = 0; o < 2; ++o) {
        // For each orientation this gives 27 names: one shine, and a cell and a tip for the ids 0
        // to 12. The marks below start at id 1 and have no orientation.
        std::vector<std::string> names = {fmt::format("shine_{}", o)};
        for (int id = 0; id <= 12; ++id) {
            names.push_back(fmt::format("{}_{}", id, o));
            names.push_back(fmt::format("tip_{}_{}", id, o));
        }
        for (const std::string& name : names) {
            tris.Add("cells/" + name + ".png", StandInArt::WhitePng(100, 87));
            tris.Add("cells/" + name + ".png.meta",
                     fmt::format(R"({{"pivot": [0.5, {}]}})", o == 1 ? 1 : 0));
        }
    }
    for (int id = 1; id <= 12; ++id) {
        tris.Add(fmt::format("cells/mark_{}.png", id), StandInArt::WhitePng(36, 36));
    }
    content_.Bundle("tris", tris);
    ZipBuilder audio;
    for (const char* clip : {"click", "place", "reset", "Popping", "coin", "win"}) {
        audio.Add(std::string("effects/") + clip + ".wav", MakeWav(0.1));
    }
    content_.Bundle("audio", audio);
    ZipBuilder level;
    // Fills the numbers up to 40 with the two-piece level and leaves out those the caller
    // supplies, so no file is added to the archive twice. With maxLevel 60 and levels for 3 and
    // 50, the bundle holds 1 to 40, with 3 being the caller's, and 50.
    for (int n = 1; n <= std::min(maxLevel, 40); ++n) {
        if (!levels.count(n)) {
            level.Add(fmt::format("levels/level_{}.json", n), kTwoPieces);
        }
    }
    for (const auto& [n, text] : levels) {
        level.Add(fmt::format("levels/level_{}.json", n), text);
    }
    content_.Bundle("level", level);
    // The generator gets its real data, so levels made after the shipped ones are built from the
    // same settings and pictures as in the game.
    content_.Bundle(
        "levelgen",
        ZipBuilder()
            .Add("levelgen/generator.json", Files::Read(kSource / "levels/generator.json"))
            .Add("levelgen/pictures.txt", Files::Read(kSource / "levels/pictures.txt")));
    content_.Bundle(
        "toolsassets",
        ZipBuilder().Add("_uimaskpanel.prefab.json",
                         Files::Read(kSource / "templates/toolsassets/_uimaskpanel.prefab.json")));

    rt_ = std::make_unique<TestRuntime>();
    Services::AdMediation::Install(ads_);
    Services::Analytics::Install(analytics_);
    Game::RegisterGameTypes();
    Engine::Localization::SetCurrentLanguage("English");
    rt_->AddScene("MainScene", Files::Read(kSource / "scenes/MainScene.scene.json"));
    rt_->AddScene("BattleScene", Files::Read(kSource / "scenes/BattleScene.scene.json"));

    const auto store = TOOLS::AssetBoundleManager::GetInstance();
    // Does by hand what the preload would do. The bundles have to be in the store before the
    // templates and sprites are loaded out of them.
    for (const char* bundle : {"toolsassets", "tris", "level", "levelgen", "audio"}) {
        store->LoadAssetBoundle(bundle);
    }
    store->LoadAssets<Engine::Template>("toolsassets", true);
    store->LoadAssets<Engine::Sprite>("tris", true);
    TOOLS::AudioManager::GetInstance()->SetAudioAbName("audio");

    const auto manager = Game::GameManager::GetInstance();
    manager->MaxLevel = maxLevel;
    // As the preload sets it: levels after the shipped ones are made.
    manager->LastLevel = Game::EndlessLevels::kLastLevel;
    // The record needs frames to load. Five are allowed, and then the constructor throws, so no
    // test goes on with a record that is not there.
    for (int i = 0; i < 5 && !manager->IsLoaded(); ++i) {
        rt_->Step();
    }
    if (!manager->IsLoaded()) {
        throw std::runtime_error("the player record does not load");
    }
    const auto ads = Game::ATAdManager::GetInstance();
    ads->initSDK();
    // The success of the ad service is reported by hand right after initSDK, so a test begins with
    // that step already behind it.
    ads_->initListener()->OnInitSuccess();
}

ScreensRun::~ScreensRun() = default;

Game::GameManager& ScreensRun::game() {
    return *Game::GameManager::GetInstance();
}

Game::GameData& ScreensRun::gd() {
    return game().GD();
}

void ScreensRun::SignedInToday() {
    gd().LoginDate = 9000;
    gd().SignInDays = 9001;
    game().Save();
}

// The scene change takes a frame, hence the Step before the check. Only the scenes added in the
// constructor, MainScene and BattleScene, are there to be loaded; a change that did not happen
// throws here instead of confusing a later check.
void ScreensRun::Load(const std::string& name) {
    TOOLS::UIManager::GetInstance()->LoadScene(name);
    Step();
    if (scene() != name) {
        throw std::runtime_error("the scene " + name + " does not load");
    }
}

const std::string& ScreensRun::scene() const {
    return rt_->runtime().scenes().activeSceneName();
}

void ScreensRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        rt_->Step();
        // Sounds are gathered after each frame, since a short clip may have ended by the time a
        // test asks for it.
        CollectSounds();
    }
}

// Runs whole frames until the game's clock reaches the end, so it can overshoot by part of a
// frame. Zero or negative seconds run no frame.
void ScreensRun::StepSeconds(double seconds) {
    const double end = rt_->runtime().time() + seconds;
    while (rt_->runtime().time() < end) {
        Step();
    }
}

Engine::Handle<Engine::GameObject> ScreensRun::Find(const std::string& name) {
    return Engine::GameObject::Find(name);
}

bool ScreensRun::Tap(const std::string& name) {
    return Tap(Find(name));
}

// Casts a ray at the centre of the object, as a touch there would. A hit on a child, such as a
// label on a button, counts; a popup lying over the button takes the hit and gives false, as do a
// null handle and an object without a screen centre.
bool ScreensRun::Reachable(const Engine::Handle<Engine::GameObject>& object) {
    if (!object) {
        return false;
    }
    const std::optional<Engine::Vector2> at = Engine::EventSystem::ScreenCentreOf(*object);
    if (!at) {
        return false;
    }
    const Engine::Handle<Engine::GameObject> hit =
        rt_->runtime().Service<Engine::EventSystem>().Raycast(*at);
    return hit && (hit == object || hit->transform().IsChildOf(object->transform()));
}

// Returns false without sending any input when something else would take the touch, so callers
// should check the result. Press and release fall into separate frames for the game to see both.
bool ScreensRun::Tap(const Engine::Handle<Engine::GameObject>& object) {
    if (!Reachable(object)) {
        return false;
    }
    // No frame has run since Reachable found a centre, so this one has a value too.
    const std::optional<Engine::Vector2> at = Engine::EventSystem::ScreenCentreOf(*object);
    auto& input = rt_->runtime().Service<Engine::InputService>();
    input.FingerDown(0, *at);
    Step();
    input.FingerUp(0, *at);
    Step();
    return true;
}

void ScreensRun::Swipe(Engine::Vector2 from, Engine::Vector2 to, int frames) {
    auto& input = rt_->runtime().Service<Engine::InputService>();
    input.FingerDown(0, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        // The moves are evenly spaced and the last lands exactly on the target: with 4 frames t is
        // 0.25, 0.5, 0.75 and 1. Press and release add a frame each, and with 0 frames the finger
        // goes up at the target without any move.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        input.FingerMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    input.FingerUp(0, to);
    Step();
}

// Looks the battle up through the current canvas at each call, so ask again after a scene change
// rather than keep the reference. It throws when another screen is showing.
Game::Battle& ScreensRun::battle() {
    const auto canvas = Engine::GameObject::FindWithTag("_UICanvas");
    const auto form = canvas ? canvas->GetComponent<Game::BattleForm>() : nullptr;
    if (!form || !form->battle) {
        throw std::logic_error("no battle screen");
    }
    return *form->battle;
}

// Solves the level by dragging each real piece that is not yet in place onto its cells. With
// onlyStarted it returns without waiting for the win popup's button to become reachable.
void ScreensRun::WinLevel(bool onlyStarted) {
    auto& input = rt_->runtime().Service<Engine::InputService>();
    const auto camera = Engine::Camera::main();
    auto centre = [](const Engine::Handle<Game::Triangle>& t) {
        return t->GetComponent<Engine::PolygonCollider2D>()->bounds().center;
    };
    Game::Battle& b = battle();
    // Works on a copy of the list, because frames run inside the loop and the game may change its
    // own list meanwhile.
    for (const Engine::Handle<Game::Shape>& piece : std::vector(b.Shapes())) {
        if (!piece->Real || piece->InRightPlace()) {
            continue;
        }
        const Engine::Handle<Game::Triangle> first = piece->GetShapeBoxes().front();
        // The first triangle of a piece carries the row and column it belongs to, so the board
        // cell with the same pair is the target for the whole piece.
        Engine::Handle<Game::Triangle> cell;
        for (const auto& c : b.ChessboardBoxes()) {
            if (c->rowAndCol == first->rowAndCol) {
                cell = c;
            }
        }
        const Engine::Vector3 down = centre(first);
        input.FingerDown(0, camera->WorldToScreenPoint(down).xy());
        Step();
        // The finger must end ctrlOffsetY below the cell, because a dragged piece is held that far
        // above it. If the piece is pressed at y = -4 and has not moved, the cell is at 1 and the
        // offset is 2, the finger goes to -4 + 5 - 2 = -1. The centre is read again after the
        // press, so a shift in that frame is counted.
        const Engine::Vector3 at =
            down + (centre(cell) - centre(first)) - Engine::Vector3(0.0f, b.ctrlOffsetY, 0.0f);
        input.FingerMove(0, camera->WorldToScreenPoint(at).xy());
        Step();
        input.FingerUp(0, camera->WorldToScreenPoint(at).xy());
        Step();
        if (!piece->InRightPlace()) {
            throw std::logic_error("a piece did not go onto its cells");
        }
    }
    for (int i = 0; i < 10 && !Find("WinForm"); ++i) {
        Step();
    }
    Step();
    // The popup comes in once the finished board has been seen.
    for (int i = 0; i < 180 && !onlyStarted && !Reachable(Find("MenuBtn")); ++i) {
        Step();
    }
}

void ScreensRun::SetVideoReady(bool ready) {
    ads_->SetRewardedVideoReady(kVideo, ready);
}

// Calls the listener directly with the reward alone, without the rest of a video's callbacks. No
// frame runs here, so step before checking what appears on screen.
void ScreensRun::Reward() {
    Services::AdCallbackInfo info;
    info.placementId = kVideo;
    info.rewardNumber = 1;
    ads_->rewardedVideoListener()->OnRewardedVideoRewarded(kVideo, info);
}

std::vector<Services::AnalyticsEvent> ScreensRun::NewEvents() {
    // The copy makes sure that both iterators below belong to the same list. With 3 events seen
    // and 5 recorded, the last 2 are returned, and a second call right after returns none.
    const std::vector<Services::AnalyticsEvent> all = analytics_->events();
    std::vector<Services::AnalyticsEvent> fresh(
        all.begin() + static_cast<std::ptrdiff_t>(seenEvents_), all.end());
    seenEvents_ = all.size();
    return fresh;
}

void ScreensRun::CollectSounds() {
    for (const Engine::AudioSystem::PlayingSound& s :
         rt_->runtime().Service<Engine::AudioSystem>().Playing()) {
        // A sound stays in the list for as long as it plays, so only voices above the highest one
        // seen are new. With lastVoice_ at 4 and voices 3, 4 and 5 playing, just 5 is added. This
        // relies on later sounds having higher numbers and being listed in that order.
        if (s.voice > lastVoice_) {
            sounds_.push_back(s.clip);
            lastVoice_ = s.voice;
        }
    }
}

std::vector<std::string> ScreensRun::NewSounds() {
    // Catches sounds started since the last Step, for example by a direct call from the test. The
    // exchange then empties the list, so a sound is handed out once.
    CollectSounds();
    return std::exchange(sounds_, {});
}

// Reads the file and not the record in memory, so a change shows up here only after it has been
// saved.
std::string ScreensRun::SaveText() const {
    return Files::Read(Game::GameManager::GetPath());
}

std::string ScreensRun::PreferencesText() const {
    return Files::Read(Game::GameManager::GetPreferencesPath());
}

}  // namespace Testing
