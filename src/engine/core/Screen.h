#pragma once

namespace Engine {

// The game's screen in design pixels: 720 x 1280 portrait unless a run sets another size. A
// window shows it letterboxed at any size, so game code sees only these pixels. Screen
// positions (touches, Camera::ScreenToWorldPoint) count from the bottom-left corner, y up.
class Screen {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;
    static constexpr float kDefaultDpi = 320.0f;

    static int width();
    static int height();
    // For headless runs and tests of other screen shapes; sizes below 1 are refused.
    static void SetSize(int width, int height);

    // Pixels per inch of the screen: 320 (a phone's) unless a run sets another; values that are
    // no positive number are refused.
    static float dpi();
    static void SetDpi(float dotsPerInch);
    // A length in density-independent pixels (1/160 inch) as screen pixels.
    static float DpToPixels(float dp);
};

}  // namespace Engine
