/*
 * Converts between C++ values and Variant, with the rules chosen at compile time, so that methods
 * can be called by name. Handles to component types share one alternative, Handle<Component>,
 * while Handle<GameObject> keeps its own, so the functions treat the two apart. VariantKindOf must
 * agree with FromVariant on the kind a parameter expects.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/scene/Variant.h"

namespace Engine {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

// A C++ value as the Variant that operations and events pass around.
template <class T>
Variant ToVariant(const T& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                  std::is_same_v<D, std::string> || std::is_same_v<D, Vector2> ||
                  std::is_same_v<D, Vector3> || std::is_same_v<D, Handle<GameObject>>) {
        return Variant(value);
    } else if constexpr (IsHandle<D>::value) {
        return Variant(Handle<Component>(value));
    } else {
        // The condition depends on D, so it fails only when this branch is instantiated; a plain
        // false could be rejected for supported types too.
        static_assert(sizeof(D) == 0, "this type cannot be passed to an operation by name");
    }
}

// The C++ value of a Variant; throws std::invalid_argument when the kinds do not match.
template <class T>
T FromVariant(const Variant& v) {
    using D = std::decay_t<T>;
    if constexpr (IsHandle<D>::value && !std::is_same_v<D, Handle<GameObject>>) {
        if (const auto* c = std::get_if<Handle<Component>>(&v)) {
            return c->template As<typename IsHandle<D>::Target>();
        }
        // An empty Variant stands for an unset component reference and gives a default-constructed
        // handle.
        if (std::holds_alternative<std::monostate>(v)) {
            return D();
        }
        throw std::invalid_argument(std::string("expected a component, got ") +
                                    VariantKindName(KindOf(v)));
    } else {
        if (const D* value = std::get_if<D>(&v)) {
            return *value;
        }
        // An int widens to float, so 3 reaches a float parameter as 3.0f; the reverse, 3.0f for an
        // int, throws.
        if constexpr (std::is_same_v<D, float>) {
            if (const int* i = std::get_if<int>(&v)) {
                return static_cast<float>(*i);
            }
        }
        throw std::invalid_argument(std::string("expected ") +
                                    VariantKindName(KindOf(Variant(D()))) + ", got " +
                                    VariantKindName(KindOf(v)));
    }
}

template <class T>
VariantKind VariantKindOf() {
    using D = std::decay_t<T>;
    if constexpr (IsHandle<D>::value && !std::is_same_v<D, Handle<GameObject>>) {
        return VariantKind::Component;
    } else {
        // A default-constructed D is stored only to read the index of its alternative, so float
        // gives VariantKind::Float.
        return KindOf(Variant(D()));
    }
}

}  // namespace Engine
