#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/fwd.h"

namespace Engine {

// Loads scenes by name, each replacing the last. A load asked for during a frame happens at the
// scene-load point of the next frame; objects that survive loads stay. Scene files are
// "Scenes/NAME.scene.json" below the built-in resources unless a test gives another source.
class SceneManager {
public:
    using Source = std::function<std::optional<std::string>(const std::string& name)>;
    using LoadedListener = std::function<void(const std::string& name)>;

    explicit SceneManager(Runtime& runtime);

    void LoadScene(const std::string& name);
    // The scene of that place in the project's build list.
    void LoadScene(int buildIndex);
    // Loads at once; false (and an error line) when the scene cannot be read.
    bool LoadSceneNow(const std::string& name);
    void ProcessPendingLoad();

    const std::string& activeSceneName() const;
    bool loadPending() const { return pending_.has_value(); }

    void SetSource(Source source) { source_ = std::move(source); }
    int AddLoadedListener(LoadedListener listener);
    void RemoveLoadedListener(int id);

private:
    Runtime& runtime_;
    Source source_;
    std::optional<std::string> pending_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace Engine
