#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "services/AnalyticsEvent.h"
#include "support/ContentDir.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"
#include "support/services/MemoryAnalytics.h"
#include "support/services/ScriptedAdSdk.h"

namespace Engine {
class GameObject;
}

namespace Game {
class Battle;
struct GameData;
class GameManager;
}  // namespace Game

namespace Testing {

// A headless run of the game's own level select and battle scene (the scene files, form
// templates, animations and strings of the content folder) on stand-in art and sounds, with the
// test's levels, the level generator's input, a scripted advertising SDK that has started,
// in-memory analytics and a loaded player record. Touches go through the input layer.
class ScreensRun {
public:
    // A level of two real pieces of one shape and no decoy; levels the test does not give are
    // this one.
    static const char* const kTwoPieces;
    // Three real pieces and one decoy.
    static const char* const kWithDecoy;
    // The rewarded video's placement in the shipped ad settings.
    static const char* const kVideo;

    explicit ScreensRun(int maxLevel = 200, const std::map<int, std::string>& levels = {});
    ~ScreensRun();

    TestRuntime& rt() { return *rt_; }
    Game::GameManager& game();
    Game::GameData& gd();
    // No sign-in due today, so the level select opens without its popup.
    void SignedInToday();

    // Loads a scene of the game (MainScene, BattleScene at the current level) and steps into its
    // first frame.
    void Load(const std::string& scene);
    const std::string& scene() const;
    void Step(int frames = 1);
    void StepSeconds(double seconds);

    // The first active object of that name; none when there is none.
    static Engine::Handle<Engine::GameObject> Find(const std::string& name);
    // Down on the object's centre, a frame, up, a frame: false (and no touch) when it is not the
    // object a finger there would touch.
    bool Tap(const std::string& name);
    bool Tap(const Engine::Handle<Engine::GameObject>& object);
    // Whether a finger on the object's centre would touch it.
    bool Reachable(const Engine::Handle<Engine::GameObject>& object);
    // A one-finger drag between two screen points over the frames, and up.
    void Swipe(Engine::Vector2 from, Engine::Vector2 to, int frames = 8);
    // Drags every real piece onto its own cells, as a player does, and steps until the win
    // popup has started and, unless only started, has come in (its buttons take a touch).
    void WinLevel(bool onlyStarted = false);
    Game::Battle& battle();

    Services::ScriptedAdSdk& ads() { return *ads_; }
    void SetVideoReady(bool ready);
    // The SDK pays out the last video shown (on the calling thread).
    void Reward();
    std::vector<Services::AnalyticsEvent> events() const { return analytics_->events(); }
    // Events since the last call.
    std::vector<Services::AnalyticsEvent> NewEvents();
    // Sounds started since the last call, oldest first.
    std::vector<std::string> NewSounds();
    // The save file's text.
    std::string SaveText() const;
    // The preferences file's text.
    std::string PreferencesText() const;

    LogCapture log;

private:
    void CollectSounds();

    ContentDir content_;
    std::shared_ptr<Services::ScriptedAdSdk> ads_ = std::make_shared<Services::ScriptedAdSdk>();
    std::shared_ptr<Services::MemoryAnalytics> analytics_ =
        std::make_shared<Services::MemoryAnalytics>();
    std::unique_ptr<TestRuntime> rt_;
    std::size_t seenEvents_ = 0;
    int lastVoice_ = 0;
    std::vector<std::string> sounds_;
};

}  // namespace Testing
