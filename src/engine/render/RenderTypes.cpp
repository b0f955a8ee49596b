/*
 * Connects the render classes to the engine's registries, so that scenes and asset loading can
 * find them by type name or file ending.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/AssetFormats.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void RegisterRenderTypes() {
    SpriteRenderer::StaticType();
    SortingGroup::StaticType();
    Camera::StaticType();
    // The decoders hand back a base pointer; a null result stays null through the conversion, with
    // the reason left in e.
    AssetFormats::Register(Sprite::kAssetKind, {".png"}, [](const AssetSource& s, std::string& e) {
        return std::shared_ptr<Asset>(Sprite::Decode(s, e));
    });
    AssetFormats::Register(RenderTexture::kAssetKind, {".rendertexture.json"},
                           [](const AssetSource& s, std::string& e) {
                               return std::shared_ptr<Asset>(RenderTexture::Parse(s.bytes, e));
                           });
    BuiltinSprites::Register();
}

}  // namespace Engine
