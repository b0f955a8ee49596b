#pragma once

#include "engine/core/EnumNames.h"

namespace Engine {

// The keys the game reacts to. Back is Android's back key, and Escape on a desktop.
enum class KeyCode { Back };

template <>
struct EnumNames<KeyCode> {
    static constexpr std::array<const char*, 1> names = {"Back"};
};

}  // namespace Engine
