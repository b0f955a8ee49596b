#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/render/fwd.h"
#include "engine/scene/fwd.h"

namespace Game {

// Names and numbers shared by the board, the screens and the message bus.
class GameDefine {
public:
    GameDefine() = delete;

    // Object layers.
    static constexpr const char* BOX_LAYER = "Box";
    static constexpr const char* SHAPE_LAYER = "Shape";
    static constexpr const char* SHADOW_LAYER = "Shadow";
    static constexpr const char* DEFALUT_LAYER = "Default";

    // Sprite sorting orders of the board's companion layers.
    static constexpr int HIGHLIGHT_SORTING_ORDER = 2;
    static constexpr int TIPS_SORTING_ORDER = 3;

    // Message tags.
    static constexpr const char* WIN_EVENT = "WinEvent";
    static constexpr const char* PAUSE_TO_MAIN_EVENT = "PauseToMain";
    static constexpr const char* TOUCH_EVENT = "Touch";
    static constexpr const char* COIN_EVENT = "AddCoin";
    static constexpr const char* REMOVE_AD_EVENT = "RemoveAd";
    static constexpr const char* MOVE_GESTURES_TAG = "SwipePage";

    // Tag of the object that holds the user-interface canvas.
    static constexpr const char* UI_CANVAS = "_UICanvas";

    // The world-space centre of what the object and its descendants that are active in the
    // scene draw.
    static Engine::Vector3 GetCenter(const Engine::Handle<Engine::GameObject>& go);
    // The centre of the smallest axis-aligned box that holds the world bounds of all the
    // renderers; the origin when there are none.
    static Engine::Vector3 GetCenter(
        const std::vector<Engine::Handle<Engine::Renderer>>& renderers);
};

}  // namespace Game
