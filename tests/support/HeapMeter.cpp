/*
 * Counts heap bytes through two sanitizer hooks that update process-wide atomics while metering is
 * on. Making a meter zeroes the counters and starts metering, and its end stops it; the hooks stay
 * installed. As the counters are shared, two meters alive at once would disturb each other.
 */
#include "support/HeapMeter.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FACETS_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define FACETS_HEAP_HOOKS 1
#endif
#endif

#ifdef FACETS_HEAP_HOOKS
// The sanitizers' allocator interface (not every compiler ships its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
#endif

namespace Testing {
namespace {

std::atomic<bool> metering{false};
// Signed, because freeing blocks from before the meter was made takes it below zero.
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> peak{0};

#ifdef FACETS_HEAP_HOOKS
void OnMalloc(const volatile void*, std::size_t size) {
    if (metering.load(std::memory_order_relaxed)) {
        const std::int64_t now =
            held.fetch_add(static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size);
        std::int64_t top = peak.load(std::memory_order_relaxed);
        // A failed exchange reloads top, so the loop ends once another thread has stored a peak at
        // least as high.
        while (now > top && !peak.compare_exchange_weak(top, now)) {
        }
    }
}

void OnFree(const volatile void* pointer) {
    if (metering.load(std::memory_order_relaxed) && pointer) {
        held.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer)));
    }
}

bool InstallHooks() {
    // The static installs the hooks once per process, however many meters are made.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
}
#endif

}  // namespace

bool HeapMeter::Available() {
#ifdef FACETS_HEAP_HOOKS
    return InstallHooks();
#else
    return false;
#endif
}

HeapMeter::HeapMeter() {
    held = 0;
    peak = 0;
    metering = Available();
}

HeapMeter::~HeapMeter() {
    metering = false;
}

std::size_t HeapMeter::PeakBytes() const {
    return static_cast<std::size_t>(peak.load());
}

}  // namespace Testing
