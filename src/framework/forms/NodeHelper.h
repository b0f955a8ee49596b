#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace TOOLS {

// Small helpers on the scene tree.
class NodeHelper {
public:
    NodeHelper() = delete;

    // Depth first: a direct child of that name (or slash-separated path) first, else each
    // child's subtree in child order, each searched completely before the next.
    static Engine::Handle<Engine::Transform> FindTheChildNode(
        const Engine::Handle<Engine::GameObject>& goParent, const std::string& childName);

    // The component on the child found as above; none when there is no such child.
    template <class T>
    static Engine::Handle<T> GetTheChildNodeComponentScript(
        const Engine::Handle<Engine::GameObject>& goParent, const std::string& childName) {
        const Engine::Handle<Engine::Transform> child = FindTheChildNode(goParent, childName);
        return child ? child->gameObject().GetComponent<T>() : Engine::Handle<T>();
    }

    // Replaces every T on the child found as above by a new one (the old ones go at the end of
    // the frame); none when there is no such child.
    template <class T>
    static Engine::Handle<T> AddChildNodeComponent(
        const Engine::Handle<Engine::GameObject>& goParent, const std::string& childName) {
        const Engine::Handle<Engine::Transform> child = FindTheChildNode(goParent, childName);
        if (!child) {
            return {};
        }
        for (const Engine::Handle<T>& old : child->gameObject().template GetComponents<T>()) {
            Engine::GameObject::Destroy(Engine::Handle<Engine::Component>(old));
        }
        return child->gameObject().template AddComponent<T>();
    }

    // Makes child a child of parent with local position 0, scale 1 and rotation 0.
    static void AddChildNodeToParentNode(Engine::Transform& parent, Engine::Transform& child);
};

}  // namespace TOOLS
