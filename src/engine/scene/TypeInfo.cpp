/*
 * Answers type tests and name lookups by walking the base_ links from the type itself to the root
 * of its chain.
 */
#include "engine/scene/TypeInfo.h"

#include "engine/scene/Component.h"

namespace Engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

// Gives null for a type without a factory, such as an abstract one.
std::unique_ptr<Component> TypeInfo::Create() const {
    return factory_ ? factory_() : nullptr;
}

// A field registered again in a derived type hides the base's; within one type the first
// registered wins.
const FieldInfo* TypeInfo::FindField(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const FieldInfo& f : t->fields_) {
            if (f.name == name) {
                return &f;
            }
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const OperationInfo& op : t->operations_) {
            if (op.name == name) {
                return &op;
            }
        }
    }
    return nullptr;
}

}  // namespace Engine
