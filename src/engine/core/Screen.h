#pragma once

#include <cstdint>

#include "engine/core/Rect.h"

namespace Engine {

// The screen the game is drawn on, in its own physical pixels: a window's drawable size, a
// headless run's --screen size (720 x 1280 portrait unless a run sets another). Everything is
// drawn at this size; the canvas scalers and camera adapters fit the 720 x 1280 design to it.
// Screen positions (touches, Camera::ScreenToWorldPoint) count from the bottom-left corner, y up.
class Screen {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;
    static constexpr float kDefaultDpi = 320.0f;

    // How far in from each edge, in pixels, the device covers the screen (a notch, rounded
    // corners, a home indicator): what lies there is seen but may not be touchable.
    struct Insets {
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
        constexpr bool operator==(const Insets&) const = default;
    };

    static int width();
    static int height();
    // Wider than tall: a phone turned on its side, a tablet or a desktop window.
    static bool landscape();
    // Sizes below 1 are refused.
    static void SetSize(int width, int height);

    // The part of the screen that nothing covers, in pixels from the bottom-left: the whole
    // screen unless a run sets insets. Insets that would leave less than a pixel are cut down.
    static Rect safeArea();
    // On each edge the larger of the run's or window's insets and the system's.
    static Insets safeAreaInsets();
    // The insets the run or its window works out (--safe-area, a full-screen window's bars).
    // Negative insets count as 0.
    static void SetSafeAreaInsets(Insets insets);
    // The insets the system around the app reports (a browser page's safe-area insets: a
    // notch, a home indicator), kept apart from the window's own so that neither overwrites
    // the other when it follows a change. Negative insets count as 0.
    static void SetSystemInsets(Insets insets);

    // Grows by one with every change of the size or the safe area, so that a run can tell that
    // the screen changed since it last looked.
    static std::uint64_t version();

    // Pixels per inch of the screen: 320 (a phone's) unless a run sets another; values that are
    // no positive number are refused.
    static float dpi();
    static void SetDpi(float dotsPerInch);
    // A length in density-independent pixels (1/160 inch) as screen pixels.
    static float DpToPixels(float dp);
};

}  // namespace Engine
