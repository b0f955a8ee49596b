/*
 * Runs an event's designer-connected calls in order, resolving target, component type and
 * operation by name on each invocation; a call that cannot be resolved is logged and the rest
 * still run.
 */
#include "engine/scene/Event.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

void EventBase::InvokePersistent(const std::vector<Variant>& arguments) const {
    // Iterates over a copy, since an operation may add a call to this same event and reallocate
    // the vector.
    const auto calls = persistent_;
    for (const PersistentCall& call : calls) {
        const std::string what = call.typeName + "." + call.operation;
        if (!call.target) {
            Log::Error("Event call " + what + ": its target object is gone");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(call.typeName);
        Handle<Component> component = type ? call.target->GetComponent(*type) : nullptr;
        if (!component) {
            Log::Error("Event call " + what + ": '" + call.target->name() + "' has no " +
                       call.typeName);
            continue;
        }
        const OperationInfo* op = type->FindOperation(call.operation);
        // The component may be of a type derived from the named one. CallOperation searches that
        // actual type and logs the error if the name is missing there too.
        if (!op) {
            component->CallOperation(call.operation);
            continue;
        }
        if (op->parameters.empty()) {
            component->CallOperation(call.operation);
        } else if (op->parameters.size() == 1 &&
                   !std::holds_alternative<std::monostate>(call.argument)) {
            component->CallOperation(call.operation, {call.argument});
        } else {
            component->CallOperation(call.operation, arguments);
        }
    }
}

}  // namespace Engine
