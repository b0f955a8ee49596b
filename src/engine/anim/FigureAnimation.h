#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneFieldCodec.h"

namespace Engine {

// One named animation of a figure: its frames, shown one after the other at the frame rate.
struct FigureAnimation {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;
    float frameRate = 12.0f;

    float duration() const {
        return frameRate > 0.0f ? static_cast<float>(frames.size()) / frameRate : 0.0f;
    }

    static void Reflect(RecordBuilder<FigureAnimation>& r) {
        r.Field("name", &FigureAnimation::name)
            .Field("frames", &FigureAnimation::frames)
            .Field("frameRate", &FigureAnimation::frameRate);
    }
};

}  // namespace Engine
