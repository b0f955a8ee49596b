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
int screenWidth = Screen::kDesignWidth;
int screenHeight = Screen::kDesignHeight;
Screen::Insets screenInsets;
std::atomic<std::uint64_t> screenVersion{0};
std::atomic<float> screenDpi{Screen::kDefaultDpi};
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
    return screenInsets;
}

Rect Screen::safeArea() {
    std::lock_guard<std::mutex> lock(screenLock);
    // Insets that together would cover an axis are cut down until a pixel is left.
    const int bottom = std::min(screenInsets.bottom, screenHeight - 1);
    const int top = std::min(screenInsets.top, screenHeight - 1 - bottom);
    const int left = std::min(screenInsets.left, screenWidth - 1);
    const int right = std::min(screenInsets.right, screenWidth - 1 - left);
    return Rect(static_cast<float>(left), static_cast<float>(bottom),
                static_cast<float>(screenWidth - left - right),
                static_cast<float>(screenHeight - bottom - top));
}

void Screen::SetSafeAreaInsets(Insets insets) {
    insets.top = std::max(insets.top, 0);
    insets.bottom = std::max(insets.bottom, 0);
    insets.left = std::max(insets.left, 0);
    insets.right = std::max(insets.right, 0);
    std::lock_guard<std::mutex> lock(screenLock);
    if (!(insets == screenInsets)) {
        screenInsets = insets;
        ++screenVersion;
    }
}

std::uint64_t Screen::version() {
    return screenVersion.load();
}

float Screen::dpi() {
    return screenDpi.load();
}

void Screen::SetDpi(float dotsPerInch) {
    if (!std::isfinite(dotsPerInch) || dotsPerInch <= 0.0f) {
        return;
    }
    screenDpi.store(dotsPerInch);
}

float Screen::DpToPixels(float dp) {
    return dp * dpi() / 160.0f;
}

}  // namespace Engine
