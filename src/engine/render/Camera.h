#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector3.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// An orthographic camera looking down the z axis at its object's x and y: it shows
// orthographicSize world units above and below its centre, and as many times the aspect to the
// sides. It draws onto the screen or, with a target texture, into that. Cameras draw in the
// order of their depth. The main camera is the first enabled camera whose object is tagged
// "MainCamera".
//
// Screen points are pixels of the camera's target (the screen's own pixels), counted from
// the bottom-left corner, y up; z is the distance in front of the camera.
class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component, "Engine.Camera")

public:
    enum class ClearFlags { SolidColor, Nothing };

    static constexpr Color kDeepNavy = Color(0.063f, 0.094f, 0.188f, 1.0f);

    // Rendering is always orthographic; the flag tells adapters whether the designer meant the
    // camera to be one.
    bool orthographic = true;
    float orthographicSize = 6.4f;
    Color backgroundColor = kDeepNavy;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0.0f;
    int cullingMask = -1;
    std::shared_ptr<RenderTexture> targetTexture;

    static Handle<Camera> main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    static void Reflect(TypeBuilder<Camera>& t);
};

template <>
struct EnumNames<Camera::ClearFlags> {
    static constexpr std::array<const char*, 2> names = {"SolidColor", "Nothing"};
};

}  // namespace Engine
