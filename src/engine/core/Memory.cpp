#include "engine/core/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#include <fstream>
#endif

// The sanitizers' allocators replace the C library's and count for themselves; present only in
// builds that have one.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace Engine {

void Memory::ReleaseUnused() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::optional<std::size_t> Memory::ResidentBytes() {
#if defined(__linux__)
    // The second number of statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0;
    std::size_t resident = 0;
    if (statm >> total >> resident) {
        return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    }
#endif
    return std::nullopt;
}

std::optional<std::size_t> Memory::HeapBytes() {
    if (__sanitizer_get_current_allocated_bytes) {
        return __sanitizer_get_current_allocated_bytes();
    }
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return std::nullopt;
#endif
}

}  // namespace Engine
