#pragma once

#include <cstddef>
#include <optional>

namespace Engine {

// The process's heap.
class Memory {
public:
    // Hands memory that nothing uses any more back to the system, where the C library can
    // (after unloading content, say).
    static void ReleaseUnused();
    // The memory the process holds in RAM now (its resident set); none where the system does
    // not tell.
    static std::optional<std::size_t> ResidentBytes();
    // The bytes of heap in use now: what was allocated and not yet freed, without the
    // allocator's own keeping. None where the allocator does not tell.
    static std::optional<std::size_t> HeapBytes();
};

}  // namespace Engine
