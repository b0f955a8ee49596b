#include "engine/core/Screen.h"

#include <atomic>
#include <cmath>

namespace Engine {
namespace {
std::atomic<int> screenWidth{Screen::kDesignWidth};
std::atomic<int> screenHeight{Screen::kDesignHeight};
std::atomic<float> screenDpi{Screen::kDefaultDpi};
}  // namespace

int Screen::width() {
    return screenWidth.load();
}

int Screen::height() {
    return screenHeight.load();
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        return;
    }
    screenWidth.store(width);
    screenHeight.store(height);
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
