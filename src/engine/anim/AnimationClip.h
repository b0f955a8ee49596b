#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/Vector3.h"
#include "engine/render/fwd.h"
#include "engine/scene/fwd.h"

namespace Engine {

// Keyframes over time on an object (or a child of it, by path): local position, local scale,
// the alpha of its visual, and its sprite. Values between keys are linear (the sprite steps);
// before the first key the first value holds, after the last the last. A ".anim.json" file:
//   {"length": 0.5, "loop": false,
//    "curves": [{"path": "", "property": "scale",
//                "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [1.2, 1.2]}]},
//               {"property": "alpha", "keys": [{"time": 0, "value": 0}, …]},
//               {"property": "sprite", "keys": [{"time": 0, "value": "ui/star"}]}]}
// Positions and scales given as [x, y] leave z alone. Sprites are built-in resource paths. The
// length defaults to the last key's time.
class AnimationClip : public Asset {
public:
    static constexpr const char* kAssetKind = "clip";

    enum class Property { Position, Scale, Alpha, Sprite };
    struct Key {
        float time = 0.0f;
        Vector3 vector;
        float number = 0.0f;
        std::string sprite;
    };
    struct Curve {
        std::string path;
        Property property = Property::Position;
        bool hasZ = false;
        std::vector<Key> keys;
    };

    // Null and the reason in error when the text is not such a clip.
    static std::shared_ptr<AnimationClip> Parse(const std::string& name, const std::string& text,
                                                std::string& error);
    static std::shared_ptr<AnimationClip> FromJson(const std::string& name,
                                                   const nlohmann::json& value, std::string& error);

    const char* kind() const override { return kAssetKind; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Curve>& curves() const { return curves_; }

    // Sets the animated values of root and its children as they are at time seconds (wrapped
    // into the clip for a looping clip, held at the ends otherwise).
    void SampleAnimation(GameObject& root, float time) const;

private:
    AnimationClip() = default;
    std::shared_ptr<Sprite> SpriteNamed(const std::string& path) const;

    float length_ = 0.0f;
    bool loop_ = false;
    std::vector<Curve> curves_;
    mutable std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> sprites_;
};

}  // namespace Engine
