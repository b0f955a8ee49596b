#pragma once

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/render/fwd.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Draws a sprite over the layout rectangle, tinted by its colour: stretched whole (simple), or
// nine-sliced, the sprite's borders kept at their size and the middle parts stretched. Without
// a sprite it fills the rectangle with its colour. One sprite pixel is one canvas unit at 100
// pixels per unit.
class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic, "Engine.Image")

public:
    enum class Type { Simple, Sliced };

    Type type = Type::Simple;
    // For sliced images: whether the middle part is drawn.
    bool fillCenter = true;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void Emit(UIDrawBatch& batch) const override;
    void SetAnimatedSprite(std::shared_ptr<Sprite> sprite) override { SetSprite(sprite); }

    static void Reflect(TypeBuilder<Image>& t);

private:
    std::shared_ptr<Sprite> sprite_;
};

template <>
struct EnumNames<Image::Type> {
    static constexpr std::array<const char*, 2> names = {"Simple", "Sliced"};
};

}  // namespace Engine
