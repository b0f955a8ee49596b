#include "engine/core/Screen.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<int> screenWidth{Screen::kDesignWidth};
std::atomic<int> screenHeight{Screen::kDesignHeight};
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

}  // namespace Engine
