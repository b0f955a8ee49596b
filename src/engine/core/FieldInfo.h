#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/fwd.h"

namespace Engine {

// A designer field of a component or record type: its name and how to read its JSON value.
struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const nlohmann::json& value, FieldContext& context)> read;
    std::function<void(const void* object, nlohmann::ordered_json& out)> write;
};

}  // namespace Engine
