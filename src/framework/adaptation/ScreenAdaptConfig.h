#pragma once

#include "engine/core/RecordBuilder.h"
#include "framework/adaptation/ScreenRatioType.h"

namespace TOOLS {

// The canvas scaler's width-or-height match (0 width, 1 height) for one class of screens.
struct ScreenAdaptConfig {
    ScreenRatioType tp = ScreenRatioType::screen_16_9;
    float match = 0.0f;

    static void Reflect(Engine::RecordBuilder<ScreenAdaptConfig>& r) {
        r.Field("tp", &ScreenAdaptConfig::tp).Field("match", &ScreenAdaptConfig::match);
    }
};

}  // namespace TOOLS
