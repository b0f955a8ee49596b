#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/Variant.h"

namespace Engine {

class GameObject;
class Transform;
class TypeInfo;
class Routine;
template <class T>
class TypeBuilder;

// Declares the type name, the base type and the type information of a component class. Put it
// first in the class body and ENGINE_DEFINE_COMPONENT(Class) in its source file; the class may
// give a `static void Reflect(Engine::TypeBuilder<Class>&)` with its designer fields and named
// operations. Fields and operations of the base type are found through the base.
#define ENGINE_COMPONENT(Class, Base, QualifiedName)         \
public:                                                      \
    using EngineBase = Base;                                 \
    static constexpr const char* kTypeName = QualifiedName;  \
    static const ::Engine::TypeInfo& StaticType();           \
    const ::Engine::TypeInfo& GetTypeInfo() const override { \
        return Class::StaticType();                          \
    }                                                        \
                                                             \
private:

// Behaviour attached to a game object. The engine calls the hooks: Awake once when the object is
// first active, OnEnable/OnDisable as the component and its object become enabled and active or
// stop being so, Start once before the first Update, Update every frame while enabled and active,
// OnDestroy when the component or its object is destroyed.
class Component : public Object {
public:
    ~Component() override;

    virtual const TypeInfo& GetTypeInfo() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    Handle<T> GetComponent() const;

    // Routines run on this component and end when it is destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Timed calls of this component's operations by name, in game time. A delay of 0 runs in the
    // next frame; calls never run once the component is gone.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;

    // Runs the named operation now, with the arguments given; an unknown name or a mismatch of
    // the arguments is a logged error.
    bool CallOperation(const std::string& operation, const std::vector<Variant>& arguments = {});

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object was given another parent by SetParent.
    virtual void OnTransformParentChanged() {}
    // A child of the object was added, removed (reparented or destroyed) or moved in the
    // sibling order. Children built with their parent by a scene load or an instantiation are
    // not reported: they report themselves through their own Awake and OnEnable.
    virtual void OnTransformChildrenChanged() {}
    // The application went to the background (true: no frame runs, game time stands still
    // until it comes back) or came back (false). Active and enabled components hear it.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The screen's size or safe area changed (a window resized, a phone turned), heard at the
    // start of the next frame, before its input, by active and enabled components in the order
    // of their creation.
    virtual void OnScreenResized() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    std::uint64_t creationOrder_ = 0;
    std::size_t worldIndex_ = 0;
    std::uint32_t typeLists_ = 0;  // bit i: a member of the world's type list i
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroying_ = false;
};

}  // namespace Engine

#include "engine/scene/GameObject.h"

template <class T>
Engine::Handle<T> Engine::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
