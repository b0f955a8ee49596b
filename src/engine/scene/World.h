#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/fwd.h"

namespace Engine {

// Owns every object and component of the run and carries out the lifecycle: the hooks on
// activation, enabling and destruction, the start and update phases, and deferred destroys.
class World {
public:
    explicit World(Runtime& runtime);
    ~World();

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    // Destroys the active scene's objects and starts an empty scene of that name.
    void ReplaceActiveScene(const std::string& name);

    GameObject& CreateObject(const std::string& name, Transform* parent);
    Component& Attach(GameObject& owner, std::unique_ptr<Component> component);

    // While a build is open, new objects and components get no hooks; closing the outermost
    // build activates what it made, running Awake and OnEnable in hierarchy order.
    void BeginBuild();
    void EndBuild(const std::vector<GameObject*>& roots);

    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void SetParent(Transform& child, Transform* parent, bool worldPositionStays);
    // Runs OnTransformChildrenChanged on the object's components (outside builds only).
    void NotifyChildrenChanged(Transform& parent);
    void MoveToPersistent(GameObject& root);

    void RequestDestroy(GameObject& object, double delay);
    void RequestDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyEverything();

    void RunStarts();
    void RunUpdates();
    void RunDeferredDestroys();

    // OnApplicationPause and OnScreenResized on every awoken, active and enabled component in
    // the order of creation; components that the hooks make meanwhile are not called, those they
    // destroy are skipped.
    void BroadcastApplicationPause(bool paused);
    void BroadcastScreenResized();

    // Depth-first over the active scene, then the persistent one; stop by returning false.
    void VisitHierarchy(const std::function<bool(GameObject&)>& visit) const;
    std::size_t objectCount() const { return objects_.size(); }

    // Moves on whenever the order or the state of the hierarchy may have changed: an object or
    // a component made or destroyed, an object reparented, moved among its siblings, moved to
    // the persistent scene, activated, deactivated or given a tag, a component enabled or
    // disabled, a scene replaced. What is derived from the hierarchy stays valid while it
    // stands still.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void MarkStructureChanged() { ++structureVersion_; }

    // The object's place in the depth-first order of VisitHierarchy, counting every object;
    // two objects compare as they would be visited. Renumbered on the first call after the
    // hierarchy changed.
    std::size_t HierarchyIndex(const GameObject& object);

    // Every live component that is a T (derived types too), in the order of creation, kept as
    // components are attached and freed: no walk of the hierarchy, no cast per frame. Made on
    // the first call for T, and valid as long as the world. A component that is being destroyed
    // stays until it is freed.
    template <class T>
    const std::vector<Component*>& ComponentsOfType() {
        return TypeList(std::type_index(typeid(T)),
                        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

    // Runs a hook of a component, logging a failure instead of letting it escape the frame.
    template <class F>
    static void SafeCall(Component& component, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogHookFailure(component, hook, e.what());
        } catch (...) {
            LogHookFailure(component, hook, nullptr);
        }
    }

private:
    static void LogHookFailure(const Component& component, const char* hook, const char* what);
    const std::vector<Component*>& TypeList(std::type_index type,
                                            bool (*matches)(const Component&));
    void AddToTypeLists(Component& component);
    void RemoveFromTypeLists(Component& component);
    void Renumber();
    // Handles to the object's components as they are now: hooks may add or destroy components
    // while the caller walks them.
    static std::vector<Handle<Component>> ComponentsOf(const GameObject& object);
    void Broadcast(const char* hook, const std::function<void(Component&)>& call);
    void RefreshActive(GameObject& root);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void CallOnEnable(Component& c);
    void CallOnDisable(Component& c);
    void DestroyComponentNow(Component& component);
    void Release(GameObject& object);
    void DetachFromParent(GameObject& object);
    void NotifyParentChanged(GameObject& object);

    Runtime& runtime_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"DontDestroyOnLoad", true};
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Handle<Component>> pendingStart_;
    struct PendingDestroy {
        Handle<GameObject> object;
        Handle<Component> component;
        double due = 0.0;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::uint64_t nextCreationOrder_ = 0;
    int buildDepth_ = 0;
    bool componentsDirty_ = false;
    std::uint64_t structureVersion_ = 0;
    std::uint64_t numberedVersion_ = ~std::uint64_t{0};
    struct ComponentTypeList {
        std::type_index type;
        bool (*matches)(const Component&);
        std::vector<Component*> members;
    };
    // Few: one per type that asks (renderers, cameras, sorting groups). Each in a place of its
    // own, as callers keep references to the lists.
    std::vector<std::unique_ptr<ComponentTypeList>> typeLists_;
};

}  // namespace Engine
