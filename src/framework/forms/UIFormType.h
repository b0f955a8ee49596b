#pragma once

#include "engine/core/EnumNames.h"

namespace TOOLS {

// Whether a form is an ordinary form or a popup (HasPopForm looks for popups).
enum class UIFormType { Normal = 0, PopUP = 1 };

}  // namespace TOOLS

namespace Engine {

template <>
struct EnumNames<TOOLS::UIFormType> {
    static constexpr std::array<const char*, 2> names = {"Normal", "PopUP"};
};

}  // namespace Engine
