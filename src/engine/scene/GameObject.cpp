/*
 * Implements game objects on top of the current Runtime's world, which carries out creation,
 * destruction, activation and the attaching of components. Searches by tag or name visit the
 * world's hierarchy and accept only objects that are active in it. Both AddComponent forms end in
 * Attach, which hands the component to the world and returns a handle to it. The small helpers at
 * the end serve the lookup templates in the header.
 */
#include "engine/scene/GameObject.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeInfo.h"

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Marked before clear(), so the destructors of the components run while their object is
    // already marked and its other members still exist.
    MarkDestroyed();
    components_.clear();
}

Handle<GameObject> GameObject::Create(const std::string& name) {
    return Handle<GameObject>(&Runtime::Current().world().CreateObject(name, nullptr));
}

Handle<GameObject> GameObject::Instantiate(const std::shared_ptr<Template>& source,
                                           Transform* parent) {
    // A template can be destroyed while shared pointers still hold it, so a non-null source is not
    // enough.
    if (!source || source->destroyed()) {
        Log::Error("Instantiate: the template is missing");
        return {};
    }
    return SceneLoader::Instantiate(*source, parent);
}

void GameObject::Destroy(const Handle<GameObject>& object, float delay) {
    // An empty handle, or one whose object is already gone, is silently ignored.
    if (object) {
        Runtime::Current().world().RequestDestroy(*object, delay);
    }
}

void GameObject::Destroy(const Handle<Component>& component) {
    if (component) {
        Runtime::Current().world().RequestDestroy(*component);
    }
}

void GameObject::DestroyImmediate(const Handle<GameObject>& object) {
    if (object) {
        Runtime::Current().world().DestroyNow(*object);
    }
}

void GameObject::DontDestroyOnLoad(const Handle<GameObject>& object) {
    if (object) {
        Runtime::Current().world().MoveToPersistent(*object);
    }
}

Handle<GameObject> GameObject::FindWithTag(const std::string& tag) {
    Handle<GameObject> found;
    Runtime::Current().world().VisitHierarchy([&](GameObject& o) {
        if (o.activeInHierarchy_ && o.tag_ == tag) {
            found = Handle<GameObject>(&o);
            // Returning false ends the visit; going on would let a later match overwrite the
            // first.
            return false;
        }
        return true;
    });
    return found;
}

std::vector<Handle<GameObject>> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<Handle<GameObject>> found;
    Runtime::Current().world().VisitHierarchy([&](GameObject& o) {
        if (o.activeInHierarchy_ && o.tag_ == tag) {
            found.emplace_back(&o);
        }
        return true;
    });
    return found;
}

Handle<GameObject> GameObject::Find(const std::string& name) {
    Handle<GameObject> found;
    Runtime::Current().world().VisitHierarchy([&](GameObject& o) {
        if (o.activeInHierarchy_ && o.name_ == name) {
            found = Handle<GameObject>(&o);
            return false;
        }
        return true;
    });
    return found;
}

bool GameObject::SetTag(const std::string& tag) {
    if (!ProjectSettings::HasTag(tag)) {
        Log::Error("Tag: " + tag + " is not defined.");
        return false;
    }
    // Setting the tag the object already has succeeds without marking the world's structure as
    // changed.
    if (tag_ != tag) {
        tag_ = tag;
        Runtime::Current().world().MarkStructureChanged();
    }
    return true;
}

void GameObject::SetLayer(int layer) {
    // A layer outside the range is logged and the old one stays.
    if (layer < 0 || layer >= ProjectSettings::kLayerCount) {
        Log::Error("A game object's layer must be 0 to 31, not " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    Runtime::Current().world().SetActive(*this, active);
}

// Only roots hold a scene pointer, so this climbs to the topmost parent first; the cost grows with
// the depth. The root must already belong to a scene, as its pointer is dereferenced unchecked.
Scene& GameObject::scene() const {
    const GameObject* root = this;
    while (root->transform_->parentRaw()) {
        root = &root->transform_->parentRaw()->gameObject();
    }
    return *root->rootScene_;
}

Handle<Component> GameObject::Attach(std::unique_ptr<Component> component) {
    // On refusal the component is deleted with the unique_ptr, and the caller gets an empty
    // handle.
    if (destroying_) {
        Log::Error("Cannot add a component to '" + name_ + "' while it is being destroyed");
        return {};
    }
    return Handle<Component>(&Runtime::Current().world().Attach(*this, std::move(component)));
}

Handle<Component> GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.Create();
    // Create() gives null for a type that cannot be made from its type information alone.
    if (!component) {
        Log::Error("Component type " + type.name() + " cannot be added by name");
        return {};
    }
    return Attach(std::move(component));
}

Handle<Component> GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        // Matches derived types too, and skips components awaiting destruction, so the first live
        // match in the list wins.
        if (!IsDestroying(*c) && c->GetTypeInfo().IsA(type)) {
            return Handle<Component>(c.get());
        }
    }
    return {};
}

}  // namespace Engine

namespace Engine {

int GameObject::ChildCount() const {
    return transform_->childCount();
}

// The index must lie between 0 and ChildCount() - 1, because the child is dereferenced without a
// check.
GameObject& GameObject::ChildObject(int index) const {
    return transform_->GetChildRaw(index)->gameObject();
}

// Null for a root, which is what ends the upward loop of GetComponentInParent.
const GameObject* GameObject::ParentObject() const {
    const Transform* parent = transform_->parentRaw();
    return parent ? &parent->gameObject() : nullptr;
}

bool GameObject::IsDestroying(const Component& component) {
    return component.destroying_;
}

}  // namespace Engine
