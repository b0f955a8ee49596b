/*
 * Owns the game objects, keeps them in an active and a persistent scene, and drives the component
 * life cycle from Awake to OnDestroy. Activation changes settle the flags first and call hooks
 * after, while starts and requested destroys wait in queues for RunStarts and RunDeferredDestroys.
 * Hooks may create or destroy objects, so loops that call them mostly walk copied lists of handles
 * and test each handle again before use. Destroyed components leave null slots in components_
 * until the deferred destroys run. Changes to the tree raise structureVersion_, which tells
 * HierarchyIndex to renumber.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InvokeScheduler.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"

namespace Engine {

namespace {
// Lets a destroy run when rounding leaves the clock just short: due at 1.0, it already counts as
// due at 0.9999995.
constexpr double kTimeTolerance = 1e-6;
// Destroy hooks may destroy more objects; a chain longer than this is a loop.
constexpr int kMaxDestroyRounds = 64;
// A Start hook may enable further components, which start in the next pass; what is left after 16
// passes stays queued for the next RunStarts.
constexpr int kMaxStartPasses = 16;
// Each list takes one bit of a 32-bit mask on the component, so a 33rd list would have no bit.
constexpr std::size_t kMaxTypeLists = 32;
}  // namespace

// There is an active scene from the start, because CreateObject puts parentless objects into it
// without a check.
World::World(Runtime& runtime) : runtime_(runtime), active_(std::make_unique<Scene>("", false)) {}

World::~World() {
    DestroyEverything();
}

std::vector<Handle<Component>> World::ComponentsOf(const GameObject& object) {
    std::vector<Handle<Component>> handles;
    handles.reserve(object.components_.size());
    for (const auto& c : object.components_) {
        handles.emplace_back(c.get());
    }
    return handles;
}

void World::LogHookFailure(const Component& component, const char* hook, const char* what) {
    Log::Error(component.GetTypeInfo().name() + "." + hook + " on '" + component.name() +
               "' failed" + (what ? std::string(": ") + what : std::string()));
}

// Returns the live list for a type, built on first request by scanning the components and then
// kept current by AddToTypeLists and RemoveFromTypeLists. The lists are held by unique_ptr, so the
// returned reference stays good when typeLists_ grows. Its contents shift as components come and
// go, so don't iterate it directly across a call that can run hooks.
const std::vector<Component*>& World::TypeList(std::type_index type,
                                               bool (*matches)(const Component&)) {
    for (const auto& list : typeLists_) {
        if (list->type == type) {
            return list->members;
        }
    }
    if (typeLists_.size() == kMaxTypeLists) {
        throw std::logic_error("Too many component types are listed by type");
    }
    const std::uint32_t bit = 1u << typeLists_.size();
    ComponentTypeList& list = *typeLists_.emplace_back(
        std::make_unique<ComponentTypeList>(ComponentTypeList{type, matches, {}}));
    for (Component* c : components_) {
        if (c && matches(*c)) {
            list.members.push_back(c);
            c->typeLists_ |= bit;
        }
    }
    return list.members;
}

void World::AddToTypeLists(Component& component) {
    for (std::size_t i = 0; i < typeLists_.size(); ++i) {
        if (typeLists_[i]->matches(component)) {
            typeLists_[i]->members.push_back(&component);
            component.typeLists_ |= 1u << i;
        }
    }
}

void World::RemoveFromTypeLists(Component& component) {
    // Each set bit names a list that holds the component, and the loop ends once the mask is
    // empty: a mask of 5 removes it from lists 0 and 2, then stops.
    for (std::size_t i = 0; component.typeLists_ != 0; ++i) {
        if (component.typeLists_ & (1u << i)) {
            std::erase(typeLists_[i]->members, &component);
            component.typeLists_ &= ~(1u << i);
        }
    }
}

// Position in a depth-first walk, with parents before children and the active scene before the
// persistent one. The numbers are worked out again only when the structure has changed since the
// last time, so code that alters the tree must raise structureVersion_ or stale positions are
// returned.
std::size_t World::HierarchyIndex(const GameObject& object) {
    if (numberedVersion_ != structureVersion_) {
        Renumber();
    }
    return object.hierarchyIndex_;
}

void World::Renumber() {
    std::size_t next = 0;
    std::vector<GameObject*> stack;
    for (Scene* scene : {active_.get(), &persistent_}) {
        // The stack gives back the last item first, so pushing in reverse visits siblings in
        // order: roots A and D, with B and C under A, are numbered A 0, B 1, C 2, D 3.
        for (auto root = scene->roots_.rbegin(); root != scene->roots_.rend(); ++root) {
            stack.push_back(*root);
        }
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->hierarchyIndex_ = next++;
            const auto& children = o->transform_->children_;
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                stack.push_back(&(*child)->gameObject());
            }
        }
    }
    numberedVersion_ = structureVersion_;
}

GameObject& World::CreateObject(const std::string& name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject& object = *owned;
    object.worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++structureVersion_;

    auto transform = std::make_unique<Transform>();
    transform->owner_ = &object;
    transform->creationOrder_ = nextCreationOrder_++;
    transform->awoken_ = true;
    object.transform_ = transform.get();
    // The Transform is owned by the object but not entered in the world's components_ or type
    // lists, so RunUpdates doesn't reach it and Release has to skip it there.
    object.components_.push_back(std::move(transform));

    if (parent) {
        object.transform_->parent_ = parent;
        parent->children_.push_back(object.transform_);
    } else {
        object.rootScene_ = active_.get();
        active_->roots_.push_back(&object);
    }
    if (buildDepth_ == 0) {
        object.activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy_ : true;
    }
    return object;
}

// Takes ownership and registers the component before its hooks run, so Awake can already find it.
// On an active owner outside a build, Awake and OnEnable run before this returns; otherwise they
// wait for Activate.
Component& World::Attach(GameObject& owner, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = &owner;
    c.creationOrder_ = nextCreationOrder_++;
    c.worldIndex_ = components_.size();
    components_.push_back(&c);
    owner.components_.push_back(std::move(component));
    AddToTypeLists(c);
    ++structureVersion_;
    if (buildDepth_ == 0 && owner.activeInHierarchy_ && !owner.destroying_) {
        c.awoken_ = true;
        SafeCall(c, "Awake", [&] { c.Awake(); });
        if (c.IsAlive() && c.enabled_ && !c.enableCalled_ && owner.activeInHierarchy_) {
            CallOnEnable(c);
        }
    }
    return c;
}

void World::BeginBuild() {
    ++buildDepth_;
}

// Builds nest, and only the outermost EndBuild wakes objects. The roots given to it must therefore
// cover those made by inner builds, whose own lists are ignored.
void World::EndBuild(const std::vector<GameObject*>& roots) {
    ++structureVersion_;
    if (--buildDepth_ > 0) {
        return;
    }
    std::vector<Handle<GameObject>> handles;
    for (GameObject* root : roots) {
        handles.emplace_back(root);
    }
    for (const Handle<GameObject>& root : handles) {
        if (root) {
            RefreshActive(*root);
        }
    }
}

// Parents come before their children in the output; RefreshActive relies on this to read a
// parent's flag after it is settled.
void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root.transform_->children_) {
        CollectSubtree(child->gameObject(), out);
    }
}

void World::RefreshActive(GameObject& root) {
    // First settle the flags of the whole subtree, then run the hooks, so every hook sees the
    // final state of the hierarchy.
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Handle<GameObject>> activated;
    std::vector<Handle<GameObject>> deactivated;
    for (GameObject* o : subtree) {
        const Transform* parent = o->transform_->parent_;
        const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
        const bool now = o->activeSelf_ && parentActive && !o->destroying_;
        if (now != o->activeInHierarchy_) {
            ++structureVersion_;
            o->activeInHierarchy_ = now;
            (now ? activated : deactivated).emplace_back(o);
        }
    }
    for (const Handle<GameObject>& o : deactivated) {
        if (o && !o->activeInHierarchy_) {
            Deactivate(*o);
        }
    }
    for (const Handle<GameObject>& o : activated) {
        if (o && o->activeInHierarchy_) {
            Activate(*o);
        }
    }
}

void World::Activate(GameObject& object) {
    for (const Handle<Component>& h : ComponentsOf(object)) {
        if (!h || h->destroying_) {
            continue;
        }
        Component& c = *h;
        // Awake runs once, on first activation, even for a disabled component; only OnEnable
        // depends on enabled_.
        if (!c.awoken_) {
            c.awoken_ = true;
            SafeCall(c, "Awake", [&] { c.Awake(); });
        }
        if (h && object.activeInHierarchy_ && c.enabled_ && !c.enableCalled_ && !c.destroying_) {
            CallOnEnable(c);
        }
    }
}

void World::Deactivate(GameObject& object) {
    for (const Handle<Component>& h : ComponentsOf(object)) {
        if (h && h->enableCalled_) {
            CallOnDisable(*h);
        }
    }
}

void World::CallOnEnable(Component& c) {
    // Set before the hook, so a nested activation from inside OnEnable doesn't call it a second
    // time.
    c.enableCalled_ = true;
    SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.started_) {
        pendingStart_.emplace_back(&c);
    }
}

void World::CallOnDisable(Component& c) {
    c.enableCalled_ = false;
    SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    ++structureVersion_;
    if (buildDepth_ == 0) {
        RefreshActive(object);
    }
}

void World::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) {
        return;
    }
    c.enabled_ = enabled;
    ++structureVersion_;
    if (buildDepth_ > 0 || c.destroying_ || !c.awoken_) {
        return;
    }
    if (enabled) {
        if (c.owner_->activeInHierarchy_ && !c.enableCalled_) {
            CallOnEnable(c);
        }
    } else if (c.enableCalled_) {
        CallOnDisable(c);
    }
}

// Takes the object out of its list but leaves rootScene_ as it was, so the caller must give it a
// new place or clear rootScene_.
void World::DetachFromParent(GameObject& object) {
    Transform& t = *object.transform_;
    std::vector<Transform*>* list = nullptr;
    if (t.parent_) {
        list = &t.parent_->children_;
    }
    if (list) {
        std::erase(*list, &t);
    } else if (object.rootScene_) {
        std::erase(object.rootScene_->roots_, &object);
    }
    t.parent_ = nullptr;
    ++structureVersion_;
}

void World::SetParent(Transform& child, Transform* parent, bool worldPositionStays) {
    if (child.parent_ == parent) {
        return;
    }
    // A cycle would make CollectSubtree recurse without end.
    if (parent && (parent == &child || parent->IsChildOf(child))) {
        Log::Error("Cannot make '" + child.name() + "' a child of its own descendant '" +
                   parent->name() + "'");
        return;
    }
    GameObject& object = child.gameObject();
    // World values are read while the old parent still applies; after the detach they would be
    // worked out from different ancestors.
    const Vector3 worldPosition = child.position();
    const float worldRotation = child.rotation();
    const Vector3 worldScale = child.lossyScale();
    Scene* scene = &object.scene();
    const Handle<Transform> oldParentHandle = child.parent();

    DetachFromParent(object);
    ++structureVersion_;
    if (parent) {
        child.parent_ = parent;
        parent->children_.push_back(&child);
        object.rootScene_ = nullptr;
    } else {
        object.rootScene_ = scene;
        scene->roots_.push_back(&object);
    }

    if (worldPositionStays) {
        if (parent) {
            const Vector3 ps = parent->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
            // scale is 0 the world value is kept, to avoid dividing by zero.
            auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
            child.localPosition_ = parent->InverseTransformPoint(worldPosition);
            child.localRotation_ = worldRotation - parent->rotation();
            child.localScale_ = {divide(worldScale.x, ps.x), divide(worldScale.y, ps.y),
                                 divide(worldScale.z, ps.z)};
        } else {
            child.localPosition_ = worldPosition;
            child.localRotation_ = worldRotation;
            child.localScale_ = worldScale;
        }
    }
    child.MarkDirty();
    if (buildDepth_ == 0) {
        RefreshActive(object);
        Handle<GameObject> alive(&object);
        NotifyParentChanged(object);
        // The hooks above may have destroyed the old parent or moved the child again, so each
        // parent is told only if that still makes sense.
        if (oldParentHandle) {
            NotifyChildrenChanged(*oldParentHandle);
        }
        if (parent && alive && child.parent_ == parent) {
            NotifyChildrenChanged(*parent);
        }
    }
}

void World::NotifyParentChanged(GameObject& object) {
    if (buildDepth_ > 0) {
        return;
    }
    for (const Handle<Component>& h : ComponentsOf(object)) {
        if (h && h->awoken_ && !h->destroying_) {
            SafeCall(*h, "OnTransformParentChanged", [&] { h->OnTransformParentChanged(); });
        }
    }
}

void World::NotifyChildrenChanged(Transform& parent) {
    GameObject& object = parent.gameObject();
    if (buildDepth_ > 0 || !object.IsAlive() || object.destroying_) {
        return;
    }
    for (const Handle<Component>& h : ComponentsOf(object)) {
        if (h && h->awoken_ && !h->destroying_) {
            SafeCall(*h, "OnTransformChildrenChanged", [&] { h->OnTransformChildrenChanged(); });
        }
    }
}

// Persistence applies to whole trees, so the root above the given object is what moves.
// ReplaceActiveScene destroys only roots of the active scene, which is why this keeps the tree
// alive.
void World::MoveToPersistent(GameObject& object) {
    GameObject* root = &object;
    while (root->transform_->parent_) {
        root = &root->transform_->parent_->gameObject();
    }
    if (root->rootScene_ == &persistent_) {
        return;
    }
    if (root->rootScene_) {
        std::erase(root->rootScene_->roots_, root);
    }
    root->rootScene_ = &persistent_;
    persistent_.roots_.push_back(root);
    ++structureVersion_;
}

// Nothing is destroyed yet: a delay of 2 requested at time 10 falls due at 12 and is carried out
// by RunDeferredDestroys.
void World::RequestDestroy(GameObject& object, double delay) {
    pendingDestroy_.push_back({Handle<GameObject>(&object), {}, runtime_.time() + delay});
}

void World::RequestDestroy(Component& component) {
    pendingDestroy_.push_back({{}, Handle<Component>(&component), runtime_.time()});
}

// Works in stages: mark the subtree, run OnDisable throughout, then OnDestroy throughout, and only
// then unlink and free. Hooks can thus still reach the other objects of the dying tree.
void World::DestroyNow(GameObject& object) {
    if (!object.IsAlive() || object.destroying_) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
    for (GameObject* o : subtree) {
        // Set on the whole subtree before the hooks, so a nested destroy of one of its objects
        // returns at once and Attach doesn't wake new components on it.
        o->destroying_ = true;
    }
    ++structureVersion_;
    for (const Handle<GameObject>& o : handles) {
        if (o) {
            Deactivate(*o);
            o->activeInHierarchy_ = false;
        }
    }
    for (const Handle<GameObject>& o : handles) {
        if (!o) {
            continue;
        }
        for (const Handle<Component>& h : ComponentsOf(*o)) {
            if (!h || h->destroying_) {
                continue;
            }
            h->destroying_ = true;
            ++structureVersion_;
            if (h->awoken_) {
                SafeCall(*h, "OnDestroy", [&] { h->OnDestroy(); });
            }
        }
    }
    if (!object.IsAlive()) {
        return;
    }
    // Hooks may have hung new objects below the dying tree; they go with it.
    subtree.clear();
    CollectSubtree(object, subtree);
    const Handle<Transform> parent = object.transform_->parent();
    DetachFromParent(object);
    object.rootScene_ = nullptr;
    for (GameObject* o : subtree) {
        Release(*o);
    }
    if (parent) {
        NotifyChildrenChanged(*parent);
    }
}

void World::Release(GameObject& object) {
    for (const auto& c : object.components_) {
        runtime_.routines().StopAll(*c);
        runtime_.invokes().Cancel(*c);
        if (c.get() != object.transform_) {
            // The slot is cleared rather than erased, so the indices of the other components and a
            // running RunUpdates loop stay right.
            components_[c->worldIndex_] = nullptr;
            componentsDirty_ = true;
            RemoveFromTypeLists(*c);
        }
    }
    ++structureVersion_;
    const std::size_t index = object.worldIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap to avoid shifting the rest: freeing slot 1 of 5 moves the
    // object from slot 4 there. When the freed slot is itself the last, there is nothing to move.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) {
        return;
    }
    GameObject& owner = *c.owner_;
    if (&c == owner.transform_) {
        Log::Error("The Transform of '" + owner.name() + "' cannot be destroyed on its own");
        return;
    }
    if (c.enableCalled_) {
        CallOnDisable(c);
    }
    c.destroying_ = true;
    ++structureVersion_;
    if (c.awoken_) {
        SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    // When OnDestroy has set off the owner's destruction, DestroyNow does the release.
    if (!c.IsAlive() || owner.destroying_) {
        return;
    }
    runtime_.routines().StopAll(c);
    runtime_.invokes().Cancel(c);
    components_[c.worldIndex_] = nullptr;
    componentsDirty_ = true;
    RemoveFromTypeLists(c);
    ++structureVersion_;
    // Erasing the owning pointer frees the component, so this must stay last.
    std::erase_if(owner.components_, [&](const auto& p) { return p.get() == &c; });
}

void World::DestroyEverything() {
    for (Scene* scene : {active_.get(), &persistent_}) {
        std::vector<Handle<GameObject>> roots(scene->roots_.begin(), scene->roots_.end());
        for (const Handle<GameObject>& root : roots) {
            if (root) {
                DestroyNow(*root);
            }
        }
    }
    // Cleared after the destroys, since their hooks may have queued more.
    pendingDestroy_.clear();
    pendingStart_.clear();
}

void World::ReplaceActiveScene(const std::string& name) {
    std::vector<Handle<GameObject>> roots(active_->roots_.begin(), active_->roots_.end());
    for (const Handle<GameObject>& root : roots) {
        // A hook may have made this root persistent or hung it under another object; then it no
        // longer belongs to the old scene's roots and is spared.
        if (root && root->rootScene_ == active_.get()) {
            DestroyNow(*root);
        }
    }
    auto next = std::make_unique<Scene>(name, false);
    // Anything a destroy hook made in the old scene moves on with the new one.
    next->roots_ = std::move(active_->roots_);
    // The old scene is freed by the assignment below, so rootScene_ must point to the new one
    // first.
    for (GameObject* o : next->roots_) {
        o->rootScene_ = next.get();
    }
    active_ = std::move(next);
    ++structureVersion_;
}

void World::RunStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !pendingStart_.empty(); ++pass) {
        std::vector<Handle<Component>> batch;
        // Components queued by Start hooks go into the emptied list and wait for the next pass, so
        // the sorted batch isn't disturbed.
        batch.swap(pendingStart_);
        std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
            const auto oa = a ? a->creationOrder_ : 0;
            const auto ob = b ? b->creationOrder_ : 0;
            return oa < ob;
        });
        for (const Handle<Component>& h : batch) {
            // A component that is inactive at this moment is dropped; CallOnEnable queues it again
            // when it next becomes active.
            if (!h || h->started_ || !h->isActiveAndEnabled() || h->destroying_) {
                continue;
            }
            h->started_ = true;
            SafeCall(*h, "Start", [&] { h->Start(); });
        }
    }
}

void World::RunUpdates() {
    // Walks by index and not by iterator, because an Update may attach components and make
    // components_ reallocate. The loop reaches such newcomers too, but skips them until RunStarts
    // has started them.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_ && !c->destroying_) {
            SafeCall(*c, "Update", [c] { c->Update(); });
        }
    }
}

// Only components present at the call are told; those that a hook attaches meanwhile are not in
// the copy.
void World::Broadcast(const char* hook, const std::function<void(Component&)>& call) {
    std::vector<Handle<Component>> now;
    now.reserve(components_.size());
    for (Component* c : components_) {
        if (c) {
            now.emplace_back(c);
        }
    }
    for (const Handle<Component>& h : now) {
        if (h && h->awoken_ && !h->destroying_ && h->isActiveAndEnabled()) {
            SafeCall(*h, hook, [&] { call(*h); });
        }
    }
}

void World::BroadcastApplicationPause(bool paused) {
    Broadcast("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastScreenResized() {
    Broadcast("OnScreenResized", [](Component& c) { c.OnScreenResized(); });
}

// Requests made by destroy hooks are handled in the following round if they are due. After 64
// rounds the rest stay queued for the next call.
void World::RunDeferredDestroys() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        const double now = runtime_.time();
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& p : pendingDestroy_) {
            (now + kTimeTolerance >= p.due ? due : later).push_back(std::move(p));
        }
        // Replaced before the hooks run, so that their new requests aren't overwritten.
        pendingDestroy_ = std::move(later);
        if (due.empty()) {
            break;
        }
        for (const PendingDestroy& p : due) {
            if (p.object) {
                DestroyNow(*p.object);
            } else if (p.component) {
                DestroyComponentNow(*p.component);
            }
        }
    }
    // Compaction keeps the order of attachment, which is also the Update order, but it moves
    // indices, so it must not happen while RunUpdates is looping.
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) {
            components_[i]->worldIndex_ = i;
        }
        componentsDirty_ = false;
    }
}

// A false from visit ends the entire walk, the second scene included. Inactive objects are visited
// too.
void World::VisitHierarchy(const std::function<bool(GameObject&)>& visit) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (!visit(o)) {
            return false;
        }
        for (std::size_t i = 0; i < o.transform_->children_.size(); ++i) {
            if (!walk(o.transform_->children_[i]->gameObject())) {
                return false;
            }
        }
        return true;
    };
    for (const Scene* scene : {static_cast<const Scene*>(active_.get()), &persistent_}) {
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) {
            if (!walk(*scene->roots_[i])) {
                return;
            }
        }
    }
}

}  // namespace Engine
