#pragma once

#include <string>
#include <variant>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/fwd.h"

namespace Engine {

// The values an operation reached by name can take: what designer events pass on and what a
// persistent call may carry as its fixed argument.
using Variant = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3,
                             Handle<GameObject>, Handle<Component>>;

enum class VariantKind { None, Bool, Int, Float, String, Vector2, Vector3, GameObject, Component };

inline VariantKind KindOf(const Variant& v) {
    return static_cast<VariantKind>(v.index());
}
const char* VariantKindName(VariantKind kind);

}  // namespace Engine
