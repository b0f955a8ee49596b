/*
 * Measures the peak of live heap bytes while a meter exists. Allocator hooks, or the replaced
 * operator new and delete, move one shared running total and raise one shared peak, but only while
 * the metering flag is set. Making a meter zeroes both counters and sets the flag; destroying it
 * clears the flag. The counters are global, so a second meter made meanwhile restarts the count of
 * the first.
 */
#include "support/HeapMeter.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FACETS_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define FACETS_HEAP_HOOKS 1
#endif
#endif

#ifndef FACETS_HEAP_HOOKS
#include <malloc.h>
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
// Signed, because blocks made before the meter may be freed during it: freeing an old 100 bytes
// and then taking 60 leaves -40 here, and the peak stays 0.
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> peak{0};

#ifdef FACETS_HEAP_HOOKS
void OnMalloc(const volatile void*, std::size_t size) {
    if (metering.load(std::memory_order_relaxed)) {
        const std::int64_t now =
            held.fetch_add(static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size);
        std::int64_t top = peak.load(std::memory_order_relaxed);
        // A failed exchange reloads top, so the loop ends once this value is stored or another
        // thread has stored one at least as high.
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
    // The static makes the installation run once however many meters are made; after that the flag
    // alone turns counting on and off.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return installed;
}
#else
void Count(void* pointer) {
    if (pointer && metering.load(std::memory_order_relaxed)) {
        // The usable size can exceed the requested one, but Uncount reads the same figure, so a
        // block adds and subtracts equally.
        const auto size = static_cast<std::int64_t>(malloc_usable_size(pointer));
        const std::int64_t now = held.fetch_add(size) + size;
        std::int64_t top = peak.load(std::memory_order_relaxed);
        while (now > top && !peak.compare_exchange_weak(top, now)) {
        }
    }
}

void Uncount(void* pointer) {
    if (pointer && metering.load(std::memory_order_relaxed)) {
        held.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(pointer)));
    }
}

void* Allocate(std::size_t size) {
    // malloc(0) may return null, which would be mistaken here for a lack of memory.
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (!pointer) {
        throw std::bad_alloc();
    }
    Count(pointer);
    return pointer;
}

void Free(void* pointer) {
    // The size has to be read while the block is still allocated.
    Uncount(pointer);
    std::free(pointer);
}
#endif

}  // namespace

bool HeapMeter::Available() {
#ifdef FACETS_HEAP_HOOKS
    return InstallHooks();
#else
    return true;
#endif
}

HeapMeter::HeapMeter() {
    held = 0;
    peak = 0;
    // If the hooks could not be installed, counting stays off and the peak reads 0.
    metering = Available();
}

HeapMeter::~HeapMeter() {
    metering = false;
}

std::size_t HeapMeter::PeakBytes() const {
    return static_cast<std::size_t>(peak.load());
}

}  // namespace Testing

#ifndef FACETS_HEAP_HOOKS
// Without the sanitizers' hooks, the program's allocations are counted where they are made: a
// test program that uses the meter gets these in place of the standard ones.
void* operator new(std::size_t size) {
    return Testing::Allocate(size);
}
void* operator new[](std::size_t size) {
    return Testing::Allocate(size);
}
void operator delete(void* pointer) noexcept {
    Testing::Free(pointer);
}
void operator delete[](void* pointer) noexcept {
    Testing::Free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    Testing::Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Testing::Free(pointer);
}
#endif
