/*
 * Assembles a small set of game content in one folder, builds a runtime on it and steps that
 * runtime frame by frame. The constructor puts settings and content in place, then creates the
 * runtime, installs the advertising SDK, registers the component types and describes four scenes
 * as JSON. None of these scenes is loaded until Start. A listener appends the names of loaded
 * scenes to a shared list, while the active scene is asked of the runtime on each call.
 */
#include "BootRun.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "screens/ScreensTypes.h"
#include "services/AdMediation.h"
#include "support/Files.h"
#include "support/StandInArt.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

}  // namespace

BootRun::BootRun(const BootOptions& o) {
    Engine::Application::Settings settings = Engine::Application::settings();
    settings.locale = o.locale;
    settings.persistentDataPath = content_.dir().str() + "/data";
    Engine::Application::Configure(settings);

    const fs::path source = fs::path(FACETS_SOURCE_DIR) / "content";
    for (const char* file : {"i18n/English.json", "i18n/Chinese.json"}) {
        content_.Resource(file, Files::Read(source / "resources" / file));
    }
    content_.Resource("ATAdIDSetting.asset.json",
                      Files::Read(source / "resources" / "ATAdIDSetting.asset.json"));
    content_.Resource("TestConfig.json", o.abConfig);

    // The text stays open after "audio" so that the loop can append b1 to b5; the "}}" after the
    // loop closes both the bundle list and the root object.
    std::string manifest =
        R"({"bundles": {"toolsassets": [], "tris": [], "level": [], "audio": [])";
    for (int i = 1; i <= 5; ++i) {
        manifest += fmt::format(R"(, "b{}": [])", i);
        content_.Bundle(fmt::format("b{}", i),
                        ZipBuilder().Add(fmt::format("note{}.txt", i), "b" + std::to_string(i)));
    }
    manifest += "}}";
    content_.Bundle("Linux", ZipBuilder().Add("AssetBundleManifest.json", manifest));
    content_.Bundle(
        "toolsassets",
        ZipBuilder().Add("_uimaskpanel.prefab.json",
                         Files::Read(source / "templates/toolsassets/_uimaskpanel.prefab.json")));
    content_.Bundle("tris", ZipBuilder()
                                .Add("cells/0_0.png", StandInArt::WhitePng(4, 4))
                                .Add("cells/0_1.png", StandInArt::WhitePng(4, 4)));
    content_.Bundle("level", ZipBuilder().Add("levels/level_1.json", "[]"));
    content_.Bundle("audio", ZipBuilder().Add("effects/click.wav", MakeWav(0.1)));
    // Comes after the good bundles, so junk is the last content given for a listed name, the
    // manifest's "Linux" included.
    for (const std::string& name : o.damagedBundles) {
        std::string junk(4096, '\0');
        for (std::size_t i = 0; i < junk.size(); ++i) {
            // A fixed formula gives the same bytes on every run, each from 0 to 250: 13, 151, 38
            // for the first three.
            junk[i] = static_cast<char>((i * 7919u + 13u) % 251u);
        }
        content_.Bundle(name, junk);
    }

    rt_ = std::make_unique<TestRuntime>();
    Services::AdMediation::Install(ads_);
    Game::RegisterGameTypes();
    // Doubled braces are literal ones for fmt; the single pairs take the options. "TestConfig"
    // names the resource stored above from abConfig.
    rt_->AddScene("PreloadScene", fmt::format(R"({{"objects": [
      {{"name": "I18n", "components": [{{"type": "I18N.I18nManager"}}]}},
      {{"name": "EngLoading", "active": false}},
      {{"name": "ChsLoading", "active": false}},
      {{"name": "Damaged", "active": false}},
      {{"name": "PreloadForm", "components": [{{"type": "Game.PreloadForm",
        "maxLevel": {}, "abConfigJson": {{"text": "TestConfig"}}, "preloadTime": {},
        "testMode": {}, "engLoading": {{"ref": "EngLoading"}},
        "chsLoading": {{"ref": "ChsLoading"}}, "damagedNotice": {{"ref": "Damaged"}}}}]}}]}})",
                                              o.maxLevel, o.preloadTime, o.testMode));
    rt_->AddScene("CoverScene", fmt::format(R"({{"objects": [
      {{"name": "EngLogo", "active": false}},
      {{"name": "ChsLogo", "active": false}},
      {{"name": "PlayBtn", "active": false}},
      {{"name": "CoverForm", "components": [{{"type": "Game.CoverForm",
        "btn": {{"ref": "PlayBtn"}}, "btnShowTime": {}, "engLogo": {{"ref": "EngLogo"}},
        "chsLogo": {{"ref": "ChsLogo"}}}}]}}]}})",
                                            o.btnShowTime));
    rt_->AddScene("MainScene", R"({"objects": []})");
    rt_->AddScene("BattleScene", R"({"objects": []})");
    // The listener holds its own reference to the list, so it does not depend on this object's
    // lifetime.
    const auto loaded = loaded_;
    rt_->runtime().scenes().AddLoadedListener(
        [loaded](const std::string& name) { loaded->push_back(name); });
}

// Members go in reverse order of declaration, so the runtime is destroyed before the SDK and the
// content folder it was set up with.
BootRun::~BootRun() = default;

void BootRun::Start() {
    if (!rt_->runtime().scenes().LoadSceneNow("PreloadScene")) {
        throw std::runtime_error("the preload scene does not load");
    }
    Step();
}

void BootRun::Step(int frames) {
    rt_->Step(frames);
}

bool BootRun::StepUntil(const std::string& scene, int frames) {
    // The scene is checked before each step: if it is already active no frame runs, and with zero
    // frames the call only reports.
    for (int i = 0; i < frames && activeScene() != scene; ++i) {
        Step();
    }
    return activeScene() == scene;
}

const std::string& BootRun::activeScene() const {
    return rt_->runtime().scenes().activeSceneName();
}

bool BootRun::Active(const std::string& objectName) const {
    return static_cast<bool>(Engine::GameObject::Find(objectName));
}

}  // namespace Testing
