/*
 * Makes the engine's component types and built-in sprites known by calling each type's StaticType
 * and then the sprite registration.
 */
#include "platform/PlatformTypes.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BuiltinSprites.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/EdgeCollider2D.h"
#include "platform/Figure.h"
#include "platform/GridLayoutGroup.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/LocalizedText.h"
#include "platform/PolygonCollider2D.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/SortingGroup.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/VerticalLayoutGroup.h"

namespace Engine {

// The returned type objects are dropped; the calls are made for the registration they cause. Run
// this before reading data that names these types: ReadEventCalls, for one, looks a type up by
// name and rejects a call whose type is not found, so a Button left out here could be reported as
// unknown.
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
    RectTransform::StaticType();
    Canvas::StaticType();
    CanvasScaler::StaticType();
    Image::StaticType();
    Text::StaticType();
    RectMask2D::StaticType();
    ScrollRect::StaticType();
    VerticalLayoutGroup::StaticType();
    HorizontalLayoutGroup::StaticType();
    GridLayoutGroup::StaticType();
    LocalizedText::StaticType();
    Figure::StaticType();

    BuiltinSprites::Register();
}

}  // namespace Engine
