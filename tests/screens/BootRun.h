#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/ContentDir.h"
#include "support/TestRuntime.h"
#include "support/services/ScriptedAdSdk.h"

namespace Testing {

// The designer values of the test's preload and cover scenes.
struct BootOptions {
    std::string locale = "en_US";
    // The AbConfig text, a resource of the test's own.
    std::string abConfig = R"({"audioAbName": "audio", "abNames": ["level", "audio", "tris"],
                               "cacheAbNames": ["tris"]})";
    float preloadTime = 0.0f;
    bool testMode = false;
    int maxLevel = 30;
    float btnShowTime = 1.0f;
    // Bundles (by file name; "Linux" is the manifest) whose files are random bytes.
    std::vector<std::string> damagedBundles;
};

// A headless run of the boot: content with the manifest, "toolsassets", the game's bundles and
// five more (b1 to b5), the string tables and ad settings of the content folder, and preload,
// cover, level select and battle scenes of the test's making. Loading labels, logos and the
// cover button are plain objects of those scenes, and so is the damaged-content message
// ("Damaged").
class BootRun {
public:
    explicit BootRun(const BootOptions& options = {});
    ~BootRun();

    TestRuntime& rt() { return *rt_; }
    // Loads the preload scene and steps its first frame.
    void Start();
    // Steps frames, noting every scene that became active.
    void Step(int frames = 1);
    // Steps until the scene is active; false when it is not within the frames.
    bool StepUntil(const std::string& scene, int frames = 600);

    const std::string& activeScene() const;
    // The scenes that became active, in order.
    const std::vector<std::string>& loaded() const { return *loaded_; }
    bool Active(const std::string& objectName) const;
    // The advertising SDK of the run: it only records what it is asked.
    Services::ScriptedAdSdk& ads() { return *ads_; }

private:
    ContentDir content_;
    std::shared_ptr<Services::ScriptedAdSdk> ads_ = std::make_shared<Services::ScriptedAdSdk>();
    std::unique_ptr<TestRuntime> rt_;
    std::shared_ptr<std::vector<std::string>> loaded_ =
        std::make_shared<std::vector<std::string>>();
};

}  // namespace Testing
