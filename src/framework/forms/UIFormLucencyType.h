#pragma once

#include "engine/core/EnumNames.h"

namespace TOOLS {

// The shared mask behind the top form: fully transparent white (Lucency), light grey at alpha
// 50 (TransLucency), dark grey at alpha 200 (ImPenetrable), or neither shown nor moved and
// fully transparent black (Pentrate).
enum class UIFormLucencyType { Lucency = 0, TransLucency = 1, ImPenetrable = 2, Pentrate = 3 };

}  // namespace TOOLS

namespace Engine {

template <>
struct EnumNames<TOOLS::UIFormLucencyType> {
    static constexpr std::array<const char*, 4> names = {"Lucency", "TransLucency", "ImPenetrable",
                                                         "Pentrate"};
};

}  // namespace Engine
