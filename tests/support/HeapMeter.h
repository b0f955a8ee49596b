#pragma once

#include <cstddef>

namespace Testing {

// The most heap that the code between a meter's making and its reading held at once, above what
// was held when the meter was made (every thread counts). It counts through the sanitizers'
// allocator hooks on the sanitizer builds, and through its own operator new and delete on the
// others, so it measures in every build.
class HeapMeter {
public:
    static bool Available();

    HeapMeter();
    ~HeapMeter();
    HeapMeter(const HeapMeter&) = delete;
    HeapMeter& operator=(const HeapMeter&) = delete;

    std::size_t PeakBytes() const;
};

}  // namespace Testing
