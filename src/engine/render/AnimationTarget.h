#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/fwd.h"

namespace Engine {

// What an animator drives on a visual component of its object besides the transform: the
// colour's alpha and the sprite. Sprite renderers are such targets; UI images can be too.
class AnimationTarget {
public:
    virtual ~AnimationTarget() = default;
    virtual Color animatedColor() const = 0;
    virtual void SetAnimatedColor(Color color) = 0;
    virtual void SetAnimatedSprite(std::shared_ptr<Sprite> sprite) = 0;
};

}  // namespace Engine
