/*
 * Keeps one process-wide record of the screen's size, covered edges and density. Size and insets
 * are read and written under one lock, while the version and the density are atomics that are read
 * without it. Setters raise the version inside the lock and only when a stored value differs, so a
 * reader that sees a new version and then asks for the size gets the new one.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace Engine {
namespace {
// The size and the insets change together (a window's resize), and readers on other threads
// must never see one without the other.
std::mutex screenLock;
// Both stay at 1 or more, since SetSize refuses less; safeArea relies on that.
int screenWidth = Screen::kDesignWidth;
int screenHeight = Screen::kDesignHeight;
Screen::Insets screenInsets;
Screen::Insets systemInsets;
std::atomic<std::uint64_t> screenVersion{0};
std::atomic<float> screenDpi{Screen::kDefaultDpi};

Screen::Insets NonNegative(Screen::Insets insets) {
    insets.top = std::max(insets.top, 0);
    insets.bottom = std::max(insets.bottom, 0);
    insets.left = std::max(insets.left, 0);
    insets.right = std::max(insets.right, 0);
    return insets;
}

// Both sources of insets, edge by edge; the caller holds the lock.
Screen::Insets CombinedInsets() {
    // The larger value wins rather than the sum: a top of 40 from the window and 20 from the
    // system gives 40.
    return {std::max(screenInsets.top, systemInsets.top),
            std::max(screenInsets.bottom, systemInsets.bottom),
            std::max(screenInsets.left, systemInsets.left),
            std::max(screenInsets.right, systemInsets.right)};
}

void StoreInsets(Screen::Insets& slot, Screen::Insets insets) {
    // Clamped before the comparison, so that storing -5 over 0 is no change and leaves the version
    // alone.
    insets = NonNegative(insets);
    std::lock_guard<std::mutex> lock(screenLock);
    if (!(insets == slot)) {
        slot = insets;
        ++screenVersion;
    }
}
}  // namespace

int Screen::width() {
    std::lock_guard<std::mutex> lock(screenLock);
    return screenWidth;
}

int Screen::height() {
    std::lock_guard<std::mutex> lock(screenLock);
    return screenHeight;
}

bool Screen::landscape() {
    std::lock_guard<std::mutex> lock(screenLock);
    return screenWidth > screenHeight;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        return;
    }
    std::lock_guard<std::mutex> lock(screenLock);
    if (width != screenWidth || height != screenHeight) {
        screenWidth = width;
        screenHeight = height;
        ++screenVersion;
    }
}

Screen::Insets Screen::safeAreaInsets() {
    std::lock_guard<std::mutex> lock(screenLock);
    return CombinedInsets();
}

Rect Screen::safeArea() {
    std::lock_guard<std::mutex> lock(screenLock);
    // Not safeAreaInsets(), which would lock again: a std::mutex cannot be taken twice by the same
    // thread.
    const Insets insets = CombinedInsets();
    // Insets that together would cover an axis are cut down until a pixel is left.
    const int bottom = std::min(insets.bottom, screenHeight - 1);
    // The bottom is served first and the top gets what remains. At a height of 100 with 80 below
    // and 50 above, the top is cut to 19 and one pixel is left; left and right share the width the
    // same way.
    const int top = std::min(insets.top, screenHeight - 1 - bottom);
    const int left = std::min(insets.left, screenWidth - 1);
    const int right = std::min(insets.right, screenWidth - 1 - left);
    return Rect(static_cast<float>(left), static_cast<float>(bottom),
                static_cast<float>(screenWidth - left - right),
                static_cast<float>(screenHeight - bottom - top));
}

void Screen::SetSafeAreaInsets(Insets insets) {
    StoreInsets(screenInsets, insets);
}

void Screen::SetSystemInsets(Insets insets) {
    StoreInsets(systemInsets, insets);
}

std::uint64_t Screen::version() {
    return screenVersion.load();
}

float Screen::dpi() {
    return screenDpi.load();
}

void Screen::SetDpi(float dotsPerInch) {
    // The finiteness check is needed for NaN, which compares false with everything and would pass
    // the second test.
    if (!std::isfinite(dotsPerInch) || dotsPerInch <= 0.0f) {
        return;
    }
    screenDpi.store(dotsPerInch);
}

float Screen::DpToPixels(float dp) {
    // At 320 dots per inch, 48 dp are 96 pixels.
    return dp * dpi() / 160.0f;
}

}  // namespace Engine
