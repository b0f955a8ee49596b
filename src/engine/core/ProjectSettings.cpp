/*
 * Keeps one process-wide set of tags, layer names and scenes, which starts from the engine's
 * defaults and is read and changed in place without a lock. Load builds on the current values, not
 * on the defaults: tags are added, named layers are overwritten and the scene list is replaced.
 * Call Reset first when an earlier load must leave no trace. The getters that return references
 * give the live data, so a later change shows through them and can invalidate references to
 * elements.
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

struct Settings {
    std::vector<std::string> tags;
    std::array<std::string, ProjectSettings::kLayerCount> layers;
    std::vector<std::string> scenes;

    Settings() { Defaults(); }
    void Defaults() {
        // Assigned, not appended, so a reset also drops tags added since. Layers without a name
        // here, such as 3, hold an empty string.
        tags = {"Untagged", "MainCamera"};
        layers = {};
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        layers[5] = "UI";
        scenes.clear();
    }
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

}  // namespace

void ProjectSettings::Reset() {
    TheSettings().Defaults();
}

bool ProjectSettings::Load(const std::string& jsonText, std::string& error) {
    // The false argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "project settings must be a JSON object";
        return false;
    }
    // All changes go to a copy, so a return halfway through, say at a bad layer after good tags,
    // leaves the live settings as they were.
    Settings next = TheSettings();
    if (j.contains("tags")) {
        if (!j["tags"].is_array()) {
            error = "\"tags\" must be a list of names";
            return false;
        }
        for (const auto& t : j["tags"]) {
            if (!t.is_string()) {
                error = "\"tags\" must be a list of names";
                return false;
            }
            // A tag already present is skipped, so the defaults can be listed again and loading
            // the same text twice adds nothing.
            if (std::find(next.tags.begin(), next.tags.end(), t.get<std::string>()) ==
                next.tags.end()) {
                next.tags.push_back(t.get<std::string>());
            }
        }
    }
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) {
            error = "\"layers\" must map layer numbers to names";
            return false;
        }
        for (const auto& [key, value] : j["layers"].items()) {
            // A key that is not a number, or is too large for an int, makes stoi throw and leaves
            // -1, which the range check below rejects together with keys such as "32".
            int index = -1;
            try {
                index = std::stoi(key);
            } catch (...) {
            }
            if (index < 0 || index >= kLayerCount || !value.is_string()) {
                error = "bad layer entry \"" + key + "\"";
                return false;
            }
            next.layers[static_cast<std::size_t>(index)] = value.get<std::string>();
        }
    }
    if (j.contains("scenes")) {
        if (!j["scenes"].is_array()) {
            error = "\"scenes\" must be a list of scene names";
            return false;
        }
        // An absent "scenes" key keeps the present list, while an empty list clears it.
        next.scenes.clear();
        for (const auto& s : j["scenes"]) {
            if (!s.is_string()) {
                error = "\"scenes\" must be a list of scene names";
                return false;
            }
            next.scenes.push_back(s.get<std::string>());
        }
    }
    TheSettings() = std::move(next);
    return true;
}

bool ProjectSettings::HasTag(const std::string& tag) {
    const auto& tags = TheSettings().tags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void ProjectSettings::AddTag(const std::string& tag) {
    if (!HasTag(tag)) {
        TheSettings().tags.push_back(tag);
    }
}

const std::vector<std::string>& ProjectSettings::tags() {
    return TheSettings().tags;
}

const std::string& ProjectSettings::LayerName(int layer) {
    // Returned by reference for numbers out of range, so it has to outlive the call. A valid layer
    // without a name gives an empty string too.
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) {
        return none;
    }
    return TheSettings().layers[static_cast<std::size_t>(layer)];
}

void ProjectSettings::SetLayerName(int layer, const std::string& name) {
    if (layer >= 0 && layer < kLayerCount) {
        TheSettings().layers[static_cast<std::size_t>(layer)] = name;
    }
}

int ProjectSettings::LayerIndex(const std::string& name) {
    // Unnamed layers are stored as empty strings, so without this check an empty name would match
    // the first of them, layer 3 by default.
    if (name.empty()) {
        return -1;
    }
    const auto& layers = TheSettings().layers;
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i) {
        if (layers[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::vector<std::string>& ProjectSettings::scenes() {
    return TheSettings().scenes;
}
void ProjectSettings::SetScenes(std::vector<std::string> scenes) {
    TheSettings().scenes = std::move(scenes);
}

}  // namespace Engine
