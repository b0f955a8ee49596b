/*
 * Boots the game through BootRun and watches the preload from its creation step to the scene it
 * ends in. Each test fills in BootOptions before the run is built, calls Start, and then steps
 * frames, because bundle loads, delayed calls and scene changes need frames to happen. Results are
 * read from outside the preload: the bundle store, the record in GameManager, active objects, the
 * captured log and the list of scenes loaded. The bundle store, GameManager and the preload's
 * static calls are reached globally, so several tests also check that one run leaves nothing
 * behind for the next.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "BootRun.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Localization.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/audio/AudioManager.h"
#include "progress/GameManager.h"
#include "screens/CoverForm.h"
#include "screens/PreloadForm.h"
#include "support/LogCapture.h"

namespace {

using Testing::BootOptions;
using Testing::BootRun;

// Asks the store itself, so a test can tell in which frame a bundle arrived without any hook in
// the preload.
bool Cached(const std::string& bundle) {
    return TOOLS::AssetBoundleManager::GetInstance()->IsBundleCached(bundle);
}

// The list holds eight bundles, not five: the three of the default configuration come first, then
// b1 to b5. Its order is repeated by hand in the test of the loading order, so the two must change
// together.
std::string FiveBundles() {
    return R"({"audioAbName": "audio",
               "abNames": ["level", "audio", "tris", "b1", "b2", "b3", "b4", "b5"]})";
}

TEST(Preload, TheCreationStepSetsUpTheRunBeforeAnythingStarts) {
    Testing::LogCapture log;
    BootOptions options;
    options.maxLevel = 42;
    BootRun run(options);
    // Both values are set to the opposite of what is expected after Start (true against false, 30
    // against 60). Without that, the checks below would also pass if the creation step did
    // nothing.
    Engine::Input::SetMultiTouchEnabled(true);
    Engine::Application::SetTargetFrameRate(30);
    run.Start();
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(Engine::Input::multiTouchEnabled());
    EXPECT_EQ(Game::GameManager::GetInstance()->MaxLevel, 42);
    EXPECT_FALSE(Game::GameManager::GetInstance()->IsTestMode);
    EXPECT_EQ(TOOLS::AudioManager::GetInstance()->AudioAbName(), "audio");
    const auto form = Engine::GameObject::Find("PreloadForm")->GetComponent<Game::PreloadForm>();
    EXPECT_EQ(form->Config().abNames, (std::vector<std::string>{"level", "audio", "tris"}));
    EXPECT_EQ(form->Config().cacheAbNames, std::vector<std::string>{"tris"});
    ASSERT_TRUE(run.StepUntil("CoverScene"));
    // The streamed part of a gtest check is evaluated only when the check fails, so front() is not
    // reached on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST(Preload, TheLanguageFollowsTheSystemLanguage) {
    struct Case {
        const char* locale;
        bool chinese;
    };
    // Only zh_CN selects Chinese here; zh_TW goes with the other locales to English, which a test
    // on the "zh" prefix alone would get wrong.
    for (const Case& c :
         {Case{"zh_CN", true}, Case{"zh_TW", false}, Case{"en_US", false}, Case{"fr_FR", false}}) {
        SCOPED_TRACE(c.locale);
        Testing::LogCapture log;
        BootOptions options;
        options.locale = c.locale;
        BootRun run(options);
        run.Start();
        // The labels are read before any frame has run, so the language has to be chosen during
        // Start and not later in the preload.
        EXPECT_EQ(run.Active("ChsLoading"), c.chinese);
        EXPECT_EQ(run.Active("EngLoading"), !c.chinese);
        ASSERT_TRUE(run.StepUntil("CoverScene"));
        EXPECT_EQ(Engine::Localization::CurrentLanguage(), c.chinese ? "Chinese" : "English");
        run.Step();
        EXPECT_EQ(run.Active("ChsLogo"), c.chinese);
        EXPECT_EQ(run.Active("EngLogo"), !c.chinese);
        // The localization object stays for the rest of the run.
        EXPECT_TRUE(run.Active("I18n"));
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    }
}

TEST(Preload, BundlesLoadOneAfterTheOtherAndTheLastOneEndsThePreloadOnce) {
    Testing::LogCapture log;
    BootOptions options;
    options.abConfig = FiveBundles();
    BootRun run(options);
    run.Start();
    const std::vector<std::string> order = {"level", "audio", "tris", "b1", "b2", "b3", "b4", "b5"};
    std::size_t done = 0;
    // The limit of 60 frames turns a stuck preload into a failure of the ASSERT after the loop
    // instead of an endless test.
    for (int frame = 0; frame < 60 && done < order.size(); ++frame) {
        run.Step();
        // Counts the loaded bundles from the front of the list and stops at the first gap. With
        // level and audio in, now is 2; if b1 were in as well while tris was not, now would still
        // be 2 and the loop over the later names would fail on b1. The two loops together prove
        // the order.
        std::size_t now = 0;
        while (now < order.size() && Cached(order[now])) {
            ++now;
        }
        EXPECT_LE(now, done + 1) << "one bundle a frame at most, frame " << frame;
        for (std::size_t later = now; later < order.size(); ++later) {
            EXPECT_FALSE(Cached(order[later])) << order[later] << " before " << order[now];
        }
        // The cell sprites are cached once the last bundle is in, not earlier.
        const bool sprites = static_cast<bool>(
            TOOLS::AssetBoundleManager::GetInstance()->LoadAsset<Engine::Sprite>("0_0"));
        EXPECT_EQ(sprites, now == order.size()) << "frame " << frame;
        done = now;
    }
    ASSERT_EQ(done, order.size());
    ASSERT_TRUE(run.StepUntil("CoverScene"));
    // These extra frames give a second ending time to show itself: it would put another CoverScene
    // into the list of loaded scenes.
    run.Step(30);
    EXPECT_EQ(run.loaded(), (std::vector<std::string>{"PreloadScene", "CoverScene"}));
    log.Clear();
}

TEST(Preload, LoadBoundlesHandsTheLastBundleToTheFinalHandlerOnce) {
    Testing::LogCapture log;
    BootRun run;
    run.Start();
    ASSERT_TRUE(run.StepUntil("CoverScene"));
    // A second form is made by hand after the boot, so LoadBoundles runs with its own handler. The
    // names b1 to b5 are not in the default configuration, so the boot has not loaded them
    // already.
    auto form = Engine::GameObject::Create("Loader")->AddComponent<Game::PreloadForm>();
    std::vector<std::string> handed;
    form->StartCoroutine(form->LoadBoundles({"b1", "b2", "b3", "b4", "b5"},
                                            [&](std::shared_ptr<Engine::AssetBundle> ab) {
                                                handed.push_back(ab ? ab->name() : "<none>");
                                            }));
    // At most one bundle arrives per frame, so after four frames b4 may be in but b5 cannot be.
    // The empty list then shows that the handler is not called for the earlier bundles, and the
    // three further frames that b5 is handed over just once.
    run.Step(4);
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(Cached("b4"));
    run.Step(3);
    EXPECT_EQ(handed, std::vector<std::string>{"b5"});
}

TEST(Preload, TheCoverComesPreloadTimeAfterTheLastBundle) {
    for (const float wait : {0.0f, 0.5f}) {
        SCOPED_TRACE(wait);
        BootOptions options;
        options.preloadTime = wait;
        BootRun run(options);
        run.Start();
        // The default configuration lists tris last, so the frame in which it appears is the one
        // the wait is counted from.
        while (!Cached("tris")) {
            run.Step();
        }
        const double loadedAt = run.rt().runtime().time();
        ASSERT_TRUE(run.StepUntil("CoverScene"));
        const double coverAt = run.rt().runtime().time();
        // The delayed call runs in the first frame that reaches the wait (the next one for no
        // wait), and the scene loads at the start of the frame after it.
        EXPECT_GE(coverAt - loadedAt, wait + 0.5 * Testing::TestRuntime::kFrame);
        // The bounds sit on half frames so that rounding in the clock cannot tip the result. With
        // no wait, one or two frames pass; with 0.5, the cover comes one or two frames after the
        // half second at the latest.
        EXPECT_LE(coverAt - loadedAt, wait + 2.5 * Testing::TestRuntime::kFrame);
    }
}

TEST(Preload, TestModeUnlocksEveryLevel) {
    for (const bool testMode : {false, true}) {
        SCOPED_TRACE(testMode);
        BootOptions options;
        options.testMode = testMode;
        options.maxLevel = 25;
        BootRun run(options);
        run.Start();
        ASSERT_TRUE(run.StepUntil("CoverScene"));
        const auto game = Game::GameManager::GetInstance();
        ASSERT_TRUE(game->IsLoaded());
        // Outside test mode a new record starts at level 1, whatever maxLevel says; in test mode
        // it starts at maxLevel, here 25.
        EXPECT_EQ(game->GD().Level, testMode ? 25 : 1);
    }
}

TEST(Preload, ABadConfigurationIsReportedAndTheBootGoesOnWithWhatLoaded) {
    struct Case {
        const char* what;
        const char* config;
        const char* logged;
        // Holds the bundles that must be in the store in spite of the error. With tris, level,
        // tris, the first two load, and the third entry finds its bundle loaded already.
        std::vector<std::string> loadedBundles;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{audioAbName", "cannot be read", {}},
        {"a list where names belong", R"({"abNames": "level"})", "cannot be read", {}},
        {"no abNames", R"({"audioAbName": "audio"})", "lists no bundles (abNames)", {}},
        {"the last bundle was loaded by the store already",
         R"({"audioAbName": "audio", "abNames": ["tris", "level", "toolsassets"]})",
         "the last bundle of the configuration, \"toolsassets\", was loaded already",
         {"tris", "level"}},
        {"the last bundle listed twice",
         R"({"audioAbName": "audio", "abNames": ["tris", "level", "tris"]})",
         "the last bundle of the configuration, \"tris\", was loaded already",
         {"tris", "level"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::LogCapture log;
        BootOptions options;
        options.abConfig = c.config;
        BootRun run(options);
        run.Start();
        EXPECT_TRUE(run.StepUntil("CoverScene", 120)) << "the boot must not freeze";
        bool reported = false;
        // Other errors may stand beside the expected one; a single line containing the text is
        // enough.
        for (const std::string& line : log.errors()) {
            reported = reported || line.find(c.logged) != std::string::npos;
        }
        EXPECT_TRUE(reported) << (log.errors().empty() ? "no error" : log.errors().front());
        for (const std::string& bundle : c.loadedBundles) {
            EXPECT_TRUE(Cached(bundle)) << bundle;
        }
    }
}

TEST(Preload, AStartSceneAndLevelOfTheCommandLineReplaceTheCover) {
    {
        // The inner block destroys this run before the next is built. The start scene is given
        // before Start, and the level is checked through GameManager once BattleScene is active.
        BootRun run;
        Game::PreloadForm::SetStartScene("BattleScene", 7);
        run.Start();
        EXPECT_TRUE(run.StepUntil("BattleScene"));
        EXPECT_EQ(Game::GameManager::GetInstance()->CurrentLevel, 7);
        EXPECT_EQ(run.loaded(), (std::vector<std::string>{"PreloadScene", "BattleScene"}));
        EXPECT_EQ(Engine::Localization::CurrentLanguage(), "English");
    }
    // The start belongs to that run: the next one goes to the cover.
    BootRun next;
    next.Start();
    EXPECT_TRUE(next.StepUntil("CoverScene"));
}

TEST(Cover, TheButtonShowsAfterItsTimeAndLeadsToTheLevelSelect) {
    Testing::LogCapture log;
    BootOptions options;
    options.btnShowTime = 0.5f;
    BootRun run(options);
    run.Start();
    // The cover starts in the frame it becomes active.
    ASSERT_TRUE(run.StepUntil("CoverScene"));
    const double startedAt = run.rt().runtime().time();
    while (!run.Active("PlayBtn")) {
        run.Step();
        // Ends the loop with a failure if the button never shows, well past the 0.5 it is due at.
        ASSERT_LT(run.rt().runtime().time() - startedAt, 2.0);
    }
    EXPECT_GE(run.rt().runtime().time() - startedAt, 0.5 - 1e-6);
    EXPECT_LE(run.rt().runtime().time() - startedAt, 0.5 + 1.5 * Testing::TestRuntime::kFrame);
    // Calls the form's method directly, so this checks where it leads and not whether a tap
    // reaches the button.
    Engine::GameObject::Find("CoverForm")->GetComponent<Game::CoverForm>()->ToMainScene();
    EXPECT_TRUE(run.StepUntil("MainScene", 2));
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace

// The game's own files damaged (random bytes where a bundle belongs): the preload stops at once
// with its message in the player's language in place of the loading label, and one line says
// which file it was; it never leaves "Loading…" on screen for good, nor goes on to a cover that
// cannot work.
TEST(Preload, DamagedContentStopsThePreloadAtOnceWithItsMessage) {
    // The list mixes bundles named in the configuration, first, middle and last of the default
    // ones and b3 from the longer list, with two that the configuration does not name.
    const char* const bundles[] = {"Linux", "toolsassets", "level", "tris", "audio", "b3"};
    for (const char* bundle : bundles) {
        for (const char* locale : {"en_US", "zh_CN"}) {
            SCOPED_TRACE(fmt::format("{}, {}", bundle, locale));
            Testing::LogCapture log;
            BootOptions options;
            options.locale = locale;
            options.abConfig = FiveBundles();
            options.damagedBundles = {bundle};
            BootRun run(options);
            run.Start();
            run.Step(10);
            EXPECT_TRUE(run.Active("Damaged")) << "the message is up within a few frames";
            EXPECT_FALSE(run.Active("EngLoading"));
            EXPECT_FALSE(run.Active("ChsLoading"));
            EXPECT_TRUE(Game::PreloadForm::ContentDamaged());
            EXPECT_EQ(Engine::Localization::CurrentLanguage(),
                      std::string(locale) == "zh_CN" ? "Chinese" : "English");
            // The long wait shows that the stop is final: no cover is loaded later and the report
            // is not repeated.
            run.Step(600);
            EXPECT_EQ(run.loaded(), std::vector<std::string>{"PreloadScene"});
            int lines = 0;
            for (const std::string& line : log.errors()) {
                // rfind with position 0 can match only at the start of the line, so this is a test
                // for a prefix.
                if (line.rfind("The game's files are damaged (", 0) == 0) {
                    ++lines;
                    EXPECT_NE(line.find(std::string("\"") + bundle + "\""), std::string::npos)
                        << line;
                }
            }
            EXPECT_EQ(lines, 1);
        }
    }
    // Sound content does not make a run damaged.
    BootRun healthy;
    healthy.Start();
    EXPECT_TRUE(healthy.StepUntil("CoverScene"));
    EXPECT_FALSE(healthy.Active("Damaged"));
    // ContentDamaged is static, so a state left over from the twelve damaged runs above would show
    // up here.
    EXPECT_FALSE(Game::PreloadForm::ContentDamaged());
}
