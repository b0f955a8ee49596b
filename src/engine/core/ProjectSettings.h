#pragma once

#include <array>
#include <string>
#include <vector>

namespace Engine {

// The project's object tags, its 32 named layers and its build list of scenes. The defaults
// hold the engine's own ("Untagged", "MainCamera"; "Default", "UI"…); the game adds its own from
// Resources/ProjectSettings.json.
class ProjectSettings {
public:
    static constexpr int kLayerCount = 32;

    static void Reset();
    // Reads {"tags": [...], "layers": {"8": "Box", …}, "scenes": [...]}; false and the reason
    // in error when it is not such a text (nothing is changed then).
    static bool Load(const std::string& jsonText, std::string& error);

    static bool HasTag(const std::string& tag);
    static void AddTag(const std::string& tag);
    static const std::vector<std::string>& tags();

    static const std::string& LayerName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    static int LayerIndex(const std::string& name);

    static const std::vector<std::string>& scenes();
    static void SetScenes(std::vector<std::string> scenes);
};

}  // namespace Engine
