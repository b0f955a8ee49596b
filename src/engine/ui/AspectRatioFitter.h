#pragma once

#include "engine/core/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// Sizes its layout rectangle to a shape (aspectRatio, width over height), centred on its
// parent's rectangle: the largest that fits inside it, or the smallest that covers it (a
// background that fills any screen without being stretched out of shape). It follows the
// parent when it is made, enabled or moved, and when the screen changes.
class AspectRatioFitter : public Component {
    ENGINE_COMPONENT(AspectRatioFitter, Component, "Engine.AspectRatioFitter")

public:
    enum class AspectMode { FitInParent, EnvelopeParent };

    AspectMode aspectMode = AspectMode::EnvelopeParent;
    float aspectRatio = 1.0f;

    static void Reflect(TypeBuilder<AspectRatioFitter>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnTransformParentChanged() override;
    void OnScreenResized() override;

private:
    void Apply();
};

template <>
struct EnumNames<AspectRatioFitter::AspectMode> {
    static constexpr std::array<const char*, 2> names = {"FitInParent", "EnvelopeParent"};
};

}  // namespace Engine
