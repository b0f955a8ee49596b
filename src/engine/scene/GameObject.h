#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/fwd.h"

namespace Engine {

// An object of a scene: a name, a tag, a layer, its own active flag, a transform and components.
// The engine owns every object (a scene, or the set that survives scene loads); everyone else
// holds handles, which test false once the object is destroyed.
class GameObject final : public Object {
public:
    // A new, active object at the root of the active scene.
    static Handle<GameObject> Create(const std::string& name = "GameObject");
    // A fresh copy of a template's tree at the root of the active scene (or under parent); the
    // tree's Awake and OnEnable run before this returns.
    static Handle<GameObject> Instantiate(const std::shared_ptr<Template>& source,
                                          Transform* parent = nullptr);
    // Destroys the object and its children at the end of the frame (or after delay seconds).
    static void Destroy(const Handle<GameObject>& object, float delay = 0.0f);
    static void Destroy(const Handle<Component>& component);
    // Destroys at once; for engine code and tests that must not wait for the frame to end.
    static void DestroyImmediate(const Handle<GameObject>& object);
    // Moves the object's root into the set of objects that survive scene loads.
    static void DontDestroyOnLoad(const Handle<GameObject>& object);

    // The first active object with the tag, in hierarchy order (active scene first), or none.
    static Handle<GameObject> FindWithTag(const std::string& tag);
    static std::vector<Handle<GameObject>> FindGameObjectsWithTag(const std::string& tag);
    // The first active object with the name, in hierarchy order, or none.
    static Handle<GameObject> Find(const std::string& name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::string& tag() const { return tag_; }
    // The tag must be one of the project's tags; another is a logged error and changes nothing.
    bool SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const;

    template <class T>
    Handle<T> AddComponent();
    Handle<Component> AddComponent(const TypeInfo& type);

    template <class T>
    Handle<T> GetComponent() const;
    template <class T>
    std::vector<Handle<T>> GetComponents() const;
    Handle<Component> GetComponent(const TypeInfo& type) const;

    // Self first, then the descendants in hierarchy order; inactive ones only when asked.
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Handle<T> GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);

    Handle<Component> Attach(std::unique_ptr<Component> component);
    int ChildCount() const;
    GameObject& ChildObject(int index) const;
    const GameObject* ParentObject() const;
    static bool IsDestroying(const Component& component);
    template <class T>
    void CollectInChildren(std::vector<Handle<T>>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    std::size_t worldIndex_ = 0;
    std::size_t hierarchyIndex_ = 0;
    Scene* rootScene_ = nullptr;  // set while the object is a root
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

template <class T>
Handle<T> GameObject::AddComponent() {
    return Attach(std::make_unique<T>()).template As<T>();
}

template <class T>
Handle<T> GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!IsDestroying(*c)) {
            if (T* cast = dynamic_cast<T*>(c.get())) {
                return Handle<T>(cast);
            }
        }
    }
    return {};
}

template <class T>
std::vector<Handle<T>> GameObject::GetComponents() const {
    std::vector<Handle<T>> out;
    for (const auto& c : components_) {
        if (!IsDestroying(*c)) {
            if (T* cast = dynamic_cast<T*>(c.get())) {
                out.emplace_back(cast);
            }
        }
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<Handle<T>>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& c : components_) {
        if (!IsDestroying(*c)) {
            if (T* cast = dynamic_cast<T*>(c.get())) {
                out.emplace_back(cast);
                if (firstOnly) {
                    return;
                }
            }
        }
    }
    for (int i = 0; i < ChildCount(); ++i) {
        ChildObject(i).CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
Handle<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Handle<T>> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? Handle<T>() : out.front();
}

template <class T>
std::vector<Handle<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Handle<T>> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
Handle<T> GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject()) {
        if (Handle<T> found = o->GetComponent<T>()) {
            return found;
        }
    }
    return {};
}

}  // namespace Engine
