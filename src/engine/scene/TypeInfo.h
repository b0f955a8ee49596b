#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldInfo.h"
#include "engine/scene/Variant.h"
#include "engine/scene/fwd.h"

namespace Engine {

// A named operation of a component type, reachable by timed calls and designer events.
struct OperationInfo {
    std::string name;
    std::vector<VariantKind> parameters;
    std::function<void(Component& target, const std::vector<Variant>& arguments)> call;
};

// What the engine knows about a component type: its qualified name ("Game.Battle"), how to make
// one, its designer fields and its named operations, with those of its base type.
class TypeInfo {
public:
    explicit TypeInfo(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool IsA(const TypeInfo& other) const;

    // True when the type can be made from a scene file (it has a factory).
    bool CanCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> Create() const;

    const FieldInfo* FindField(const std::string& name) const;
    const OperationInfo* FindOperation(const std::string& name) const;
    const std::vector<FieldInfo>& ownFields() const { return fields_; }

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend class RecordBuilder;
    friend class TypeRegistry;

    std::string name_;
    const TypeInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

}  // namespace Engine
