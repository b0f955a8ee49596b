#pragma once

namespace Engine {

// The process's heap.
class Memory {
public:
    // Hands memory that nothing uses any more back to the system, where the C library can
    // (after unloading content, say).
    static void ReleaseUnused();
};

}  // namespace Engine
