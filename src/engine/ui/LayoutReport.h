#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/fwd.h"

namespace Engine {

// What the UI shows, for checks of a layout on screens of any size: the screen, its density,
// its safe area, and every active button and visible text of the enabled canvases, as the
// frame draws them.
//
//   {"screen": [w, h], "dpi": 320, "safeArea": [x, y, w, h],
//    "buttons": [{"path": "Canvas/PauseBtn", "rect": [x, y, w, h], "interactable": true,
//                 "touchGoesTo": "Canvas/PauseBtn", "covered": false}],
//    "texts": [{"path": "Canvas/LevelText", "text": "12", "rect": [...], "size": 56,
//               "ink": [...], "topmost": "Canvas"}]}
//
// Rectangles are screen pixels from the top-left corner (as screenshots and input scripts
// count), cut to the masks around the element; elements that masks hide entirely are left out.
// touchGoesTo names the button that a touch on the middle of what is seen of the button
// reaches: itself, another button lying over it, or none (null) when something that is no
// button covers it (the mask behind a popup); covered says that a layer lies between this
// button and the one the touch goes to (a popup over it, with its own buttons). A text's size
// is its font's em in screen pixels, its ink the part its glyphs cover, and topmost the element
// a touch on the middle of the ink would hit (null for none): the text's own object or one
// around it when the text is in front, another one (a popup's mask) when something lies over
// it.
class LayoutReport {
public:
    static nlohmann::json Capture();
    // Writes Capture() to the file; false and the reason in error when it cannot.
    static bool Write(const std::string& path, std::string& error);
};

}  // namespace Engine
