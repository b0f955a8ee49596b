#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/fwd.h"

namespace Engine {

// A scroll view: a content rectangle moved inside a viewport (the scroll view's own rectangle
// unless one is set) by dragging along the enabled axes. Past the content's ends a drag
// stretches like rubber and the content springs back when let go (elastic), or stops there
// (clamped), or goes anywhere (unrestricted); a released drag glides on and slows down
// (inertia). The normalised position is 0 to 1 per axis (0 the left and the bottom end). Each
// frame in which the content or either rectangle moved, however it moved (drag, spring, a
// tween, code), onValueChanged hears the normalised position once, after all other movement
// of the frame.
class ScrollRect : public Component, public PointerHandler {
    ENGINE_COMPONENT(ScrollRect, Component, "Engine.ScrollRect")

public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

    Vector2 velocity() const { return velocity_; }

    bool handlesDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    static void Reflect(TypeBuilder<ScrollRect>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The UI service runs the late step.
    friend class UIService;
    // The late step of the frame: springs, glides and the value-changed event.
    void LateTick(float deltaSeconds);

    struct Box {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };

    RectTransform* ViewRect() const;
    // Content and view as boxes in the view's local space.
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(int axis, float value);
    bool LocalCursor(Vector2 screen, Vector2& local) const;
    void UpdatePrevData();

    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_{};
    Vector2 contentStartPosition_{};
    mutable Box viewBounds_{};
    mutable Box contentBounds_{};
    Box prevViewBounds_{};
    Box prevContentBounds_{};
    Vector2 prevPosition_{};
    bool hasPrevData_ = false;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr std::array<const char*, 3> names = {"Unrestricted", "Elastic", "Clamped"};
};

}  // namespace Engine
