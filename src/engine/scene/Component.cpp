/*
 * Implements the component side of the engine: most calls find the current Runtime and hand the
 * work to its world, routine runner or invoke scheduler, passing this component as the owner.
 * Named operations are looked up in the component's type information before anything is scheduled.
 * When a timed call falls due, the scheduler comes back through CallOperation, which looks the
 * name up again and runs it.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"

namespace Engine {

Component::~Component() {
    MarkDestroyed();
}

// The owner is still null while a component is being constructed, so constructors must not call
// this or name().
Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool enabled) {
    Runtime::Current().world().SetEnabled(*this, enabled);
}

// A component waiting to be destroyed already counts as inactive, even though its enabled flag is
// still set.
bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy() && !destroying_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Only the object's state matters here: a disabled component on an active object may still
    // start routines.
    if (!owner_->activeInHierarchy()) {
        Log::Error("A routine of " + GetTypeInfo().name() + " couldn't be started: '" + name() +
                   "' is inactive");
        return {};
    }
    return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    Runtime::Current().routines().Stop(routine.state());
}

void Component::StopAllCoroutines() {
    Runtime::Current().routines().StopAll(*this);
}

void Component::Invoke(const std::string& operation, float delay) {
    const OperationInfo* op = GetTypeInfo().FindOperation(operation);
    if (!op) {
        Log::Error("Invoke: " + GetTypeInfo().name() + " has no operation named '" + operation +
                   "'");
        return;
    }
    // A rate of 0 makes the call run once; RunDue repeats only calls with a positive rate.
    Runtime::Current().invokes().Schedule(*this, *op, delay, 0.0);
}

void Component::InvokeRepeating(const std::string& operation, float delay, float rate) {
    const OperationInfo* op = GetTypeInfo().FindOperation(operation);
    if (!op) {
        Log::Error("InvokeRepeating: " + GetTypeInfo().name() + " has no operation named '" +
                   operation + "'");
        return;
    }
    if (rate <= 0.0f) {
        Log::Error("InvokeRepeating: the repeat rate of '" + operation + "' must be positive");
        return;
    }
    Runtime::Current().invokes().Schedule(*this, *op, delay, rate);
}

void Component::CancelInvoke() {
    Runtime::Current().invokes().Cancel(*this);
}

void Component::CancelInvoke(const std::string& operation) {
    Runtime::Current().invokes().Cancel(*this, operation);
}

bool Component::IsInvoking(const std::string& operation) const {
    return Runtime::Current().invokes().IsScheduled(*this, operation);
}

bool Component::CallOperation(const std::string& operation, const std::vector<Variant>& arguments) {
    const OperationInfo* op = GetTypeInfo().FindOperation(operation);
    if (!op) {
        Log::Error(GetTypeInfo().name() + " has no operation named '" + operation + "'");
        return false;
    }
    // A std::exception from the operation ends here as a logged error and a false result, so the
    // loops in RunDue and InvokePersistent go on with their next call.
    try {
        op->call(*this, arguments);
    } catch (const std::exception& e) {
        Log::Error(GetTypeInfo().name() + "." + operation + " on '" + name() +
                   "' failed: " + e.what());
        return false;
    }
    return true;
}

}  // namespace Engine
