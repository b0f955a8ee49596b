#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/adaptation/ScreenAdaptConfig.h"
#include "framework/adaptation/ScreenRatioType.h"

namespace TOOLS {

// When it is created, and again whenever the screen changes (as if it were created anew):
// classifies the screen's ratio and sets the match of the canvas scaler on its object from the
// first designer entry for that class. A scaler that does not scale with the screen size by
// width-or-height matching is left alone, and so is one without an entry for the class (it
// keeps the match it was designed with). A scaler that turns with the screen is matched for the
// screen turned upright, as it reads its reference: the table is the tall screen's, and the
// scaler turns the match it is given with its reference.
class CanvasScalerAdapter : public Engine::Component {
    ENGINE_COMPONENT(CanvasScalerAdapter, Engine::Component, "TOOLS.CanvasScalerAdapter")

public:
    static ScreenRatioType Classify(float width, float height);
    ScreenRatioType GetScreenRatioType() const { return screenRatioType; }

    static void Reflect(Engine::TypeBuilder<CanvasScalerAdapter>& t);

protected:
    void Awake() override;
    void OnScreenResized() override;

private:
    void Adapt();

    std::vector<ScreenAdaptConfig> screenMatches;
    std::optional<float> designedMatch_;
    ScreenRatioType screenRatioType = ScreenRatioType::screen_16_9;
};

}  // namespace TOOLS
