#pragma once

#include <atomic>

namespace Engine {

// Shared between an engine object and every handle to it: the object clears it when it is
// destroyed, so handles held anywhere (also on other threads) can tell it is gone.
struct LifeToken {
    std::atomic<bool> alive{true};
};

}  // namespace Engine
