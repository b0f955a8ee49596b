/*
 * Searches the scene tree by name and attaches nodes with a neutral local transform.
 */
#include "framework/forms/NodeHelper.h"

namespace TOOLS {

Engine::Handle<Engine::Transform> NodeHelper::FindTheChildNode(
    const Engine::Handle<Engine::GameObject>& goParent, const std::string& childName) {
    if (!goParent) {
        return {};
    }
    const Engine::Transform& parent = goParent->transform();
    // Direct children are tried first: with children A (holding an X) and X, the direct X is
    // found, not the one in A.
    if (Engine::Handle<Engine::Transform> found = parent.Find(childName)) {
        return found;
    }
    for (int i = 0; i < parent.childCount(); ++i) {
        const Engine::Handle<Engine::GameObject> child(&parent.GetChildRaw(i)->gameObject());
        if (Engine::Handle<Engine::Transform> found = FindTheChildNode(child, childName)) {
            return found;
        }
    }
    return {};
}

void NodeHelper::AddChildNodeToParentNode(Engine::Transform& parent, Engine::Transform& child) {
    child.SetParent(&parent, false);
    // Set after parenting, so the values are relative to the new parent.
    child.SetLocalPosition({0.0f, 0.0f, 0.0f});
    child.SetLocalScale({1.0f, 1.0f, 1.0f});
    child.SetLocalRotation(0.0f);
}

}  // namespace TOOLS
