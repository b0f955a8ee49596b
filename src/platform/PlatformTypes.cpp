#include "platform/PlatformTypes.h"

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/AssetFormats.h"
#include "platform/BuiltinSprites.h"
#include "platform/Camera.h"
#include "platform/EdgeCollider2D.h"
#include "platform/PolygonCollider2D.h"
#include "platform/RenderTexture.h"
#include "platform/SortingGroup.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace Engine {

void RegisterPlatformTypes() {
    Transform::StaticType();
    SpriteRenderer::StaticType();
    SortingGroup::StaticType();
    Camera::StaticType();
    PolygonCollider2D::StaticType();
    EdgeCollider2D::StaticType();
    Animator::StaticType();

    AssetFormats::Register(Sprite::kAssetKind, {".png"}, [](const AssetSource& s, std::string& e) {
        return std::shared_ptr<Asset>(Sprite::Decode(s, e));
    });
    AssetFormats::Register(RenderTexture::kAssetKind, {".rendertexture.json"},
                           [](const AssetSource& s, std::string& e) {
                               return std::shared_ptr<Asset>(RenderTexture::Parse(s.bytes, e));
                           });
    AssetFormats::Register(
        AnimationClip::kAssetKind, {".anim.json"}, [](const AssetSource& s, std::string& e) {
            return std::shared_ptr<Asset>(AnimationClip::Parse(s.name, s.bytes, e));
        });
    AssetFormats::Register(
        AnimatorController::kAssetKind, {".controller.json"},
        [](const AssetSource& s, std::string& e) {
            return std::shared_ptr<Asset>(AnimatorController::Parse(s.name, s.bytes, e));
        });
    BuiltinSprites::Register();
}

}  // namespace Engine
