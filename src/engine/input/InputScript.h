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
//   {"frame": 60, "quit": true}
// Touch positions are design pixels from the top-left corner; "finger" defaults to 0 and a
// cancel needs no position. Lines take effect in the frame they name (frames count from 1),
// in file order within a frame; blank lines are skipped.
class InputScript {
public:
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Tap, Screenshot, Quit };
    struct Line {
        std::uint64_t frame = 0;
        Kind kind = Kind::Quit;
        int finger = 0;
        Vector2 position;    // design pixels from the top-left
        std::string path;    // the screenshot's file
        std::string target;  // the name of the object to tap
    };

    // None, with the line number and the reason in error, when a line is not one of the above.
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);

    const std::vector<Line>& lines() const { return lines_; }
    // The lines of that frame, in file order.
    std::vector<const Line*> LinesOf(std::uint64_t frame) const;

private:
    std::vector<Line> lines_;  // by frame, then file order
};

}  // namespace Engine
