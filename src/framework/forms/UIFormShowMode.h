#pragma once

#include "engine/core/EnumNames.h"

namespace TOOLS {

// Normal: the form below stays visible. ReverseChange: while this form is open the form below
// it is hidden, and it is shown again when this form is destroyed.
enum class UIFormShowMode { Normal = 0, ReverseChange = 1 };

}  // namespace TOOLS

namespace Engine {

template <>
struct EnumNames<TOOLS::UIFormShowMode> {
    static constexpr std::array<const char*, 2> names = {"Normal", "ReverseChange"};
};

}  // namespace Engine
