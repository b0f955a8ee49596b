#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {

// A scripted session for headless runs: JSON lines, each for one frame,
//   {"frame": 30, "touch": "down", "x": 360, "y": 1000, "finger": 0}   (down, move, up, cancel)
//   {"frame": 40, "tap": "TipsBtn", "finger": 0}   (down on frame 40, up on frame 41, at the
//                                                  screen centre of the active object of
//                                                  that name, or path "Form/TipsBtn", that
//                                                  would receive the touch)
//   {"frame": 50, "screenshot": "shot.png"}
//   {"frame": 55, "layout": "layout.json"}        (the UI's rectangles as the frame draws them)
//   {"frame": 60, "app": "background"}            (or "foreground")
//   {"frame": 70, "key": "back"}
//   {"frame": 80, "screen": "1080x2400"}          (the screen takes that size, as a window
//                                                  resized)
//   {"frame": 90, "quit": true}
// Touch positions are screen pixels from the top-left corner; "finger" defaults to 0 and a
// cancel needs no position. Lines take effect in the frame they name (frames count from 1),
// in file order within a frame; blank lines are skipped.
class InputScript {
public:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Tap,
        Screenshot,
        Layout,
        Background,
        Foreground,
        BackKey,
        ScreenSize,
        Quit
    };
    // Screen sizes a script may ask for, in pixels per side.
    static constexpr int kMaxScreenSide = 16384;
    struct Line {
        std::uint64_t frame = 0;
        Kind kind = Kind::Quit;
        int finger = 0;
        Vector2 position;    // screen pixels from the top-left
        std::string path;    // the screenshot's or the layout's file
        std::string target;  // the name of the object to tap
        int width = 0;       // the screen's new size
        int height = 0;
    };

    // "WxH" with both sides from 1 to kMaxScreenSide; false for anything else.
    static bool ParseScreenSize(const std::string& text, int& width, int& height);

    // None, with the line number and the reason in error, when a line is not one of the above.
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);

    const std::vector<Line>& lines() const { return lines_; }
    // The lines of that frame, in file order.
    std::vector<const Line*> LinesOf(std::uint64_t frame) const;

private:
    std::vector<Line> lines_;  // by frame, then file order
};

}  // namespace Engine
