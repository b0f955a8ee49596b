#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/fwd.h"

namespace Engine {

// What the UI shows, for checks of a layout on screens of any size: the screen, its safe area,
// and every active button and visible text of the enabled canvases, as the frame draws them.
//
//   {"screen": [w, h], "safeArea": [x, y, w, h],
//    "buttons": [{"path": "Canvas/PauseBtn", "rect": [x, y, w, h], "interactable": true,
//                 "touchGoesTo": "Canvas/PauseBtn"}],
//    "texts": [{"path": "Canvas/LevelText", "text": "12", "rect": [...], "ink": [...]}]}
//
// Rectangles are screen pixels from the top-left corner (as screenshots and input scripts
// count), cut to the masks around the element; elements that masks hide entirely are left out.
// touchGoesTo names the button that a touch on the middle of what is seen of the button
// reaches: itself, another button lying over it, or none (null) when something that is no
// button covers it (the mask behind a popup). A text's ink is the part its glyphs cover.
class LayoutReport {
public:
    static nlohmann::json Capture();
    // Writes Capture() to the file; false and the reason in error when it cannot.
    static bool Write(const std::string& path, std::string& error);
};

}  // namespace Engine
