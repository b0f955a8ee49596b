#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Testing {

// The faults of a layout report (Engine::LayoutReport): a button or a text that leaves the
// screen's safe area, a button that another one overlaps or hides, a text whose glyphs leave
// its rectangle. One line per fault, naming the elements; none for a sound layout. Rectangles
// may stray by a pixel (rounding).
std::vector<std::string> LayoutFaults(const nlohmann::json& report);

}  // namespace Testing
