/*
 * Keeps one process-wide atomic count of the bytes held by decoded pictures and grants a
 * reservation only while it fits a limit worked out anew from the current screen size.
 */
#include "engine/render/ImageBudget.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Screen.h"

namespace Engine {
namespace {

std::atomic<std::uint64_t> reservedBytes{0};

}  // namespace

std::uint64_t ImageBudget::MaxPixelsPerImage() {
    const std::uint64_t screen =
        static_cast<std::uint64_t>(Screen::width()) * static_cast<std::uint64_t>(Screen::height());
    // At 1920x1080 four screens are 8294400 pixels, so the floor of 16777216 wins; at 3840x2160
    // they are 33177600.
    return std::max(kMinPixelsPerImage, 4 * screen);
}

std::uint64_t ImageBudget::MaxTotalBytes() {
    return std::max(kMinTotalBytes, 4 * MaxPixelsPerImage() * kBytesPerPixel);
}

bool ImageBudget::Reserve(std::uint64_t bytes) {
    const std::uint64_t limit = MaxTotalBytes();
    std::uint64_t held = reservedBytes.load();
    do {
        // Testing bytes first keeps limit - bytes from wrapping; a failed exchange reloads held,
        // so the test runs again.
        if (bytes > limit || held > limit - bytes) {
            return false;
        }
    } while (!reservedBytes.compare_exchange_weak(held, held + bytes));
    return true;
}

void ImageBudget::Release(std::uint64_t bytes) {
    reservedBytes.fetch_sub(bytes);
}

std::uint64_t ImageBudget::reserved() {
    return reservedBytes.load();
}

}  // namespace Engine
