#include "framework/adaptation/OrthographicCameraAdapter.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(OrthographicCameraAdapter)

void OrthographicCameraAdapter::Reflect(Engine::TypeBuilder<OrthographicCameraAdapter>& t) {
    t.Field("designWidth", &OrthographicCameraAdapter::designWidth)
        .Field("designHeight", &OrthographicCameraAdapter::designHeight)
        .Operation("Adapt", &OrthographicCameraAdapter::Adapt);
}

void OrthographicCameraAdapter::Awake() {
    if (const Engine::Handle<Engine::Camera> camera = GetComponent<Engine::Camera>()) {
        designedSize_ = camera->orthographicSize;
    }
    Adapt();
}

void OrthographicCameraAdapter::OnScreenResized() {
    const Engine::Handle<Engine::Camera> camera = GetComponent<Engine::Camera>();
    if (!camera || !designedSize_) {
        return;
    }
    camera->orthographicSize = *designedSize_;
    Adapt();
}

void OrthographicCameraAdapter::Adapt() {
    const Engine::Handle<Engine::Camera> camera = GetComponent<Engine::Camera>();
    if (!camera || !camera->orthographic || designHeight == 0 || Engine::Screen::height() == 0) {
        return;
    }
    const float s = camera->orthographicSize;
    const float d = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    const float a =
        static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
    camera->orthographicSize = (s + ((d * s) / a)) * 0.5f;
}

}  // namespace TOOLS
