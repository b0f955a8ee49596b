#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"

namespace Engine {

// A loaded scene: its name and its root objects in order. The engine keeps two: the active
// scene, replaced by every scene load, and the scene of the objects that survive loads.
class Scene {
public:
    Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }
    std::vector<Handle<GameObject>> GetRootGameObjects() const;
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    friend class World;
    friend class Transform;

    std::string name_;
    bool persistent_;
    std::vector<GameObject*> roots_;
};

}  // namespace Engine
