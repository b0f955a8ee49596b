/*
 * Reads a scene file, checks it and swaps it in for the active scene. LoadScene just notes a name,
 * which ProcessPendingLoad later hands to LoadSceneNow. That method does all its checks before it
 * touches the world, so a rejected file leaves the current scene in place. Listeners hear of a
 * load after the new objects are built.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFileBounds.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), source_([](const std::string& name) {
          return Resources::ReadFile("Scenes/" + name + ".scene.json");
      }) {}

// One slot holds the request, so the last of several calls before the load point wins.
void SceneManager::LoadScene(const std::string& name) {
    pending_ = name;
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& scenes = ProjectSettings::scenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Log::Error("There is no scene number " + std::to_string(buildIndex) + " in the build list");
        return;
    }
    LoadScene(scenes[static_cast<std::size_t>(buildIndex)]);
}

void SceneManager::ProcessPendingLoad() {
    if (!pending_) {
        return;
    }
    const std::string name = *pending_;
    // Cleared before the load, so a LoadScene call made by a listener during it stays pending for
    // the next time.
    pending_.reset();
    LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    const std::optional<std::string> text = source_(name);
    if (!text) {
        Log::Error("Scene '" + name + "' couldn't be loaded: there is no scene file of that name");
        return false;
    }
    const std::string fileName = name + ".scene.json";
    std::string error;
    const std::optional<nlohmann::json> parsed = SceneFileBounds::Parse(*text, error);
    // Tests whether the message starts with that text. Such errors get the general message below,
    // while others are logged in their own words.
    if (!parsed && error.rfind("not valid JSON", 0) != 0) {
        Log::Error(fileName + ": " + error + "; the scene is not loaded");
        return false;
    }
    if (!parsed || !parsed->is_object()) {
        Log::Error(fileName + ": not a scene file (expected a JSON object)");
        return false;
    }
    const nlohmann::json& scene = *parsed;
    std::vector<const nlohmann::json*> topObjects;
    if (const auto objects = scene.find("objects"); objects != scene.end() && objects->is_array()) {
        for (const nlohmann::json& node : *objects) {
            if (node.is_object()) {
                topObjects.push_back(&node);
            }
        }
    }
    // The pointers lead into parsed, which lives until the end of this method.
    error = SceneFileBounds::CheckObjects(topObjects);
    if (!error.empty()) {
        Log::Error(fileName + ": " + error + "; the scene is not loaded");
        return false;
    }
    runtime_.world().ReplaceActiveScene(name);
    SceneLoader::Load(fileName, scene);
    // Listeners may add or remove listeners while being called, so the loop runs over a copy; one
    // removed meanwhile is still called this time.
    const auto snapshot = listeners_;
    for (const auto& l : snapshot) {
        l.second(name);
    }
    return true;
}

const std::string& SceneManager::activeSceneName() const {
    return runtime_.world().activeScene().name();
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SceneManager::RemoveLoadedListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace Engine
