/*
 * Fits an orthographic camera's size to the screen's aspect ratio. Awake records the designed size
 * and OnScreenResized restores a starting size, each before calling Adapt, which scales whatever
 * size the camera has at that moment.
 */
#include "framework/adaptation/OrthographicCameraAdapter.h"

#include <algorithm>
#include <cmath>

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
        .Field("landscapeSize", &OrthographicCameraAdapter::landscapeSize)
        .Field("landscapeDesignWidth", &OrthographicCameraAdapter::landscapeDesignWidth)
        .Field("landscapeDesignHeight", &OrthographicCameraAdapter::landscapeDesignHeight)
        .Operation("Adapt", &OrthographicCameraAdapter::Adapt);
}

void OrthographicCameraAdapter::Awake() {
    if (const Engine::Handle<Engine::Camera> camera = GetComponent<Engine::Camera>()) {
        // Must be read before the landscape size overwrites it, since OnScreenResized returns to
        // this value.
        designedSize_ = camera->orthographicSize;
        if (Landscape() && camera->orthographic) {
            camera->orthographicSize = landscapeSize;
        }
    }
    Adapt();
}

void OrthographicCameraAdapter::OnScreenResized() {
    const Engine::Handle<Engine::Camera> camera = GetComponent<Engine::Camera>();
    if (!camera || !designedSize_ || !camera->orthographic) {
        return;
    }
    // Adapt multiplies the current size, so without this reset resizes would compound: 6.4 would
    // become 7.2, then 8.1 on the same screen.
    camera->orthographicSize = Landscape() ? landscapeSize : *designedSize_;
    Adapt();
}

bool OrthographicCameraAdapter::Landscape() const {
    // The finite and positive checks keep an unset or invalid landscape size, or a zero design
    // height, out of the division in Adapt.
    return std::isfinite(landscapeSize) && landscapeSize > 0.0f && landscapeDesignWidth > 0 &&
           landscapeDesignHeight > 0 && Engine::Screen::landscape();
}

void OrthographicCameraAdapter::Adapt() {
    const Engine::Handle<Engine::Camera> camera = GetComponent<Engine::Camera>();
    if (!camera || !camera->orthographic || Engine::Screen::height() == 0) {
        return;
    }
    const float s = camera->orthographicSize;
    const float a =
        static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
    if (Landscape()) {
        const float d =
            static_cast<float>(landscapeDesignWidth) / static_cast<float>(landscapeDesignHeight);
        // Size 5 with a 1280x720 design becomes 6.67 on a 1024x768 screen, because 1.78 / 1.33 is
        // 1.33; on a wider screen the factor stays 1.
        camera->orthographicSize = s * std::max(1.0f, d / a);
        return;
    }
    if (designHeight == 0) {
        return;
    }
    const float d = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    // Size 6.4 with a 720x1280 design on 1080x2400: keeping the width needs 0.5625 * 6.4 / 0.45 =
    // 8, and the mean with 6.4 is 7.2.
    camera->orthographicSize = (s + ((d * s) / a)) * 0.5f;
}

}  // namespace TOOLS
