#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/TypeBuilder.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/fwd.h"

namespace Engine {

// All component types by qualified name. A type is added the first time its StaticType() is
// asked for; each library has a function that asks for all of its types, so that scene files can
// name them.
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register();

    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();

private:
    static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

template <class T>
const TypeInfo& TypeRegistry::Register() {
    auto info = std::make_unique<TypeInfo>(T::kTypeName);
    // A base that is a plain C++ template (a manager base, say) has no type information of its
    // own; the chain then goes on at the nearest registered type.
    if constexpr (requires { T::EngineBase::StaticType(); }) {
        info->base_ = &T::EngineBase::StaticType();
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->factory_ = [] { return std::unique_ptr<Component>(new T()); };
    }
    TypeBuilder<T> builder(*info);
    if constexpr (requires { T::Reflect(builder); }) {
        T::Reflect(builder);
    }
    return Add(std::move(info));
}

}  // namespace Engine

#define ENGINE_DEFINE_COMPONENT(Class)                                                     \
    const ::Engine::TypeInfo& Class::StaticType() {                                        \
        static const ::Engine::TypeInfo& info = ::Engine::TypeRegistry::Register<Class>(); \
        return info;                                                                       \
    }
