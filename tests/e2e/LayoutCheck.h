#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Testing {

// The smallest touch target and text the game shows, in density-independent pixels (1/160
// inch): a button narrower or lower than kMinButtonDp, a font smaller than kMinTextDp.
constexpr float kMinButtonDp = 48.0f;
constexpr float kMinTextDp = 12.0f;

// The faults of a layout report (Engine::LayoutReport): a button or a text that leaves the
// screen's safe area, a button that another one overlaps or hides (one that a popup covers with
// its own buttons is neither), a button smaller than
// kMinButtonDp either way, a text smaller than kMinTextDp, a text whose glyphs leave its
// rectangle, two texts in front whose glyphs overlap. One line per fault, naming the elements;
// none for a sound layout. Rectangles may stray by a pixel (rounding).
std::vector<std::string> LayoutFaults(const nlohmann::json& report);

}  // namespace Testing
