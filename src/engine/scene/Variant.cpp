/*
 * Gives each VariantKind the name that conversion errors print, as in "expected float, got
 * string".
 */
#include "engine/scene/Variant.h"

namespace Engine {

const char* VariantKindName(VariantKind kind) {
    switch (kind) {
        case VariantKind::None:
            return "nothing";
        case VariantKind::Bool:
            return "bool";
        case VariantKind::Int:
            return "int";
        case VariantKind::Float:
            return "float";
        case VariantKind::String:
            return "string";
        case VariantKind::Vector2:
            return "Vector2";
        case VariantKind::Vector3:
            return "Vector3";
        case VariantKind::GameObject:
            return "GameObject";
        case VariantKind::Component:
            return "Component";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind lacks a case.
    return "nothing";
}

}  // namespace Engine
