#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/AnimationTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/fwd.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// Draws a sprite at its object's transform, tinted by a colour with alpha. Without a sprite it
// draws nothing and its bounds are an empty box at the object's position.
class SpriteRenderer : public Renderer, public AnimationTarget {
    ENGINE_COMPONENT(SpriteRenderer, Renderer, "Engine.SpriteRenderer")

public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    Bounds bounds() const override;
    void Draw(DrawContext& context) const override;

    Color animatedColor() const override { return color_; }
    void SetAnimatedColor(Color color) override { color_ = color; }
    void SetAnimatedSprite(std::shared_ptr<Sprite> sprite) override { SetSprite(sprite); }

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
};

}  // namespace Engine
