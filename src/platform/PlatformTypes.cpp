#include "platform/PlatformTypes.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BuiltinSprites.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/EdgeCollider2D.h"
#include "platform/PolygonCollider2D.h"
#include "platform/SortingGroup.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace Engine {

void RegisterPlatformTypes() {
    Transform::StaticType();
    AudioSource::StaticType();
    Button::StaticType();
    SpriteRenderer::StaticType();
    SortingGroup::StaticType();
    Camera::StaticType();
    PolygonCollider2D::StaticType();
    EdgeCollider2D::StaticType();
    Animator::StaticType();

    BuiltinSprites::Register();
}

}  // namespace Engine
