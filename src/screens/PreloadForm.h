#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/assets/LoadABCompleteDelegate.h"
#include "screens/AbConfig.h"

namespace Game {

// The first screen: fixes the run's settings, makes the game and audio managers, reads the
// bundle configuration, starts the advertising SDK, has the asset store load its manifest,
// "toolsassets" and the configured bundles one after the other, caches the cell sprites,
// waits its preload time, sets the display language and loads the cover.
//
// When the game's own files are damaged (the manifest, "toolsassets" or a configured bundle
// cannot be read) nothing can be shown or played: the preload stops there, at once, with one
// error line and its damaged-content message in the player's language in place of the loading
// label, and the run knows it (ContentDamaged).
class PreloadForm : public Engine::Component {
    ENGINE_COMPONENT(PreloadForm, Engine::Component, "Game.PreloadForm")

public:
    static constexpr const char* kSpriteBundle = "tris";

    // Number of levels in the game.
    int maxLevel = 1;
    // The AbConfig JSON.
    std::shared_ptr<Engine::TextAsset> abConfigJson;
    // Seconds to wait after the last bundle has loaded.
    float preloadTime = 0.0f;
    // Every level playable.
    bool testMode = false;

    void Init();
    // Loads the bundles one after the other; finalHandle gets the last one.
    Engine::Routine LoadBoundles(std::vector<std::string> abNames,
                                 TOOLS::LoadABCompleteDelegate finalHandle);
    void ToCoverScene();
    void CheckLanguage();
    // Stops the preload with the damaged-content message; what names the file.
    void ShowDamaged(const std::string& what);

    const AbConfig& Config() const { return abConfig; }
    // The device's system language is Simplified Chinese.
    static bool IsSimplifiedChinese();
    // Where the running run goes after the loading instead of the cover, and the level it
    // plays there (the executable's --scene and --level); an empty scene is the cover. Kept by
    // the run.
    static void SetStartScene(std::string scene, std::optional<int> level);
    // The run starts with today's daily puzzle in the battle scene (the executable's --daily).
    static void SetStartDaily();
    // The running run's preload stopped on damaged content.
    static bool ContentDamaged();

    static void Reflect(Engine::TypeBuilder<PreloadForm>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    void ReadConfig();
    void MakeLevelsAhead();
    void LoadCompleted(const std::shared_ptr<Engine::AssetBundle>& ab);

    AbConfig abConfig;
    Engine::Handle<Engine::GameObject> engLoading;
    Engine::Handle<Engine::GameObject> chsLoading;
    // Shown instead of the loading label when the content is damaged.
    Engine::Handle<Engine::GameObject> damagedNotice;
    bool loadCompleted = false;
    bool damaged = false;
};

}  // namespace Game
