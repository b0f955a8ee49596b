#pragma once

#include <optional>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// Another placement of a layout rectangle for a screen wider than tall: what it gives replaces
// the rectangle's own value there, what it leaves out stays as designed, and a tall screen gets
// the designed values back. The anchors go through the object's SafeArea, if it has one, which
// in landscape takes maxAspect as its column (0, the default: the whole safe area). The cells,
// spacing and row length of a grid layout on the object can change with it. It applies when the
// object is created, whenever the screen changes, and when it is enabled again (an object that
// was hidden while the screen turned).
class LandscapeLayout : public Component {
    ENGINE_COMPONENT(LandscapeLayout, Component, "Engine.LandscapeLayout")

public:
    std::optional<Vector2> anchorMin;
    std::optional<Vector2> anchorMax;
    std::optional<Vector2> pivot;
    std::optional<Vector2> anchoredPosition;
    std::optional<Vector2> sizeDelta;
    float maxAspect = 0.0f;
    std::optional<Vector2> cellSize;
    std::optional<float> spacing;
    std::optional<int> constraintCount;

    // Whether the landscape placement is the one shown now.
    bool applied() const { return landscape_; }

    static void Reflect(TypeBuilder<LandscapeLayout>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnScreenResized() override;

private:
    struct Placement {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
        float maxAspect = 0.0f;
        Vector2 cellSize;
        float spacing = 0.0f;
        int constraintCount = 0;
    };

    void Apply();
    // The designed placement, taken the first time.
    const Placement& Designed();
    Placement Landscape();

    std::optional<Placement> designed_;
    bool landscape_ = false;
};

}  // namespace Engine
