#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/fwd.h"
#include "engine/assets/Asset.h"

namespace Engine {

// Named states in layers, each state playing one clip; an animator starts every layer in its
// default state. A ".controller.json" file:
//   {"layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "anim/Idle"},
//                           {"name": "Tips", "speed": 1, "clip": {"length": 1, "curves": […]}}]}]}
// A state's clip is a built-in resource path of an ".anim.json" file or a clip written in
// place. Without "defaultState" a layer starts in its first state.
class AnimatorController : public Asset {
public:
    static constexpr const char* kAssetKind = "controller";

    struct State {
        std::string name;
        int hash = 0;
        float speed = 1.0f;
        std::string clipPath;
        std::shared_ptr<AnimationClip> clip;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        int defaultState = 0;
    };

    static std::shared_ptr<AnimatorController> Parse(const std::string& name,
                                                     const std::string& text, std::string& error);

    const char* kind() const override { return kAssetKind; }
    const std::vector<Layer>& layers() const { return layers_; }
    // The state's clip, loaded on first use; none (after an error line) when it is missing.
    const AnimationClip* ClipOf(int layer, int state) const;
    // The index of the state with that name hash in the layer, or -1.
    int FindState(int layer, int hash) const;

private:
    AnimatorController() = default;
    mutable std::vector<Layer> layers_;
};

}  // namespace Engine
