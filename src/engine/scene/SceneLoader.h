#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"

namespace Engine {

// Builds object trees from scene and template files. A node is
//   {"name": "Board", "tag": "Untagged", "layer": "Box", "active": true,
//    "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//    "components": [{"type": "Game.Battle", "enabled": true, "<field>": value, …}],
//    "children": [node, …]}
// and a scene file is {"objects": [node, …]}. Problems (an unknown component type or field, a
// value of the wrong type, a reference that resolves to nothing) are logged one line each with
// the file and the path, and the rest is built.
class SceneLoader {
public:
    // Builds a scene's objects into the active scene and activates them.
    static void Load(const std::string& fileName, const nlohmann::json& scene);
    static Handle<GameObject> Instantiate(const Template& source, Transform* parent);
};

}  // namespace Engine
