/*
 * Finds the main camera and converts between target pixels and world units. The lookup scans the
 * cameras only when the world's structure version has changed, and otherwise answers from a cache
 * kept as a service of the Runtime. Both conversions use the camera's position, orthographicSize
 * and pixel size; its rotation and scale play no part.
 */
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Camera)

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture);
}

namespace {
// The main camera as last found; it stands while the hierarchy does (tags, activity, enabled
// state and order all move World::structureVersion on).
class MainCameraCache : public RuntimeService {
public:
    explicit MainCameraCache(Runtime& /*runtime*/) {}

    // Starts at the largest value, so that the first lookup does not match the world's version and
    // does a scan.
    std::uint64_t version = ~std::uint64_t{0};
    Handle<Camera> camera;
};
}  // namespace

Handle<Camera> Camera::main() {
    Runtime& runtime = Runtime::Current();
    World& world = runtime.world();
    MainCameraCache& cache = runtime.Service<MainCameraCache>();
    // An empty handle is cached too, so a world without a main camera is not scanned again until
    // its structure changes.
    if (cache.version == world.structureVersion()) {
        return cache.camera;
    }
    // The first in hierarchy order, and on one object the first in component order (the list
    // keeps creation order).
    Camera* found = nullptr;
    std::size_t foundIndex = 0;
    for (Component* c : world.ComponentsOfType<Camera>()) {
        auto* camera = static_cast<Camera*>(c);
        if (!camera->isActiveAndEnabled() || !camera->gameObject().CompareTag("MainCamera")) {
            continue;
        }
        const std::size_t index = world.HierarchyIndex(camera->gameObject());
        // The strict comparison keeps the earlier list entry when two cameras share an object and
        // thus an index.
        if (!found || index < foundIndex) {
            found = camera;
            foundIndex = index;
        }
    }
    cache.camera = found ? Handle<Camera>(found) : Handle<Camera>();
    cache.version = world.structureVersion();
    return cache.camera;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    // Converted before dividing, since integer division would cut the ratio to a whole number.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    // The view is 2 * orthographicSize units high. With size 6.4 and 1280 pixels, a pixel is 0.01
    // units; on a target 720 wide, x = 720 lies 3.6 units right of the eye.
    const float unitsPerPixel = 2.0f * orthographicSize / static_cast<float>(pixelHeight());
    return {eye.x + (screen.x - 0.5f * static_cast<float>(pixelWidth())) * unitsPerPixel,
            eye.y + (screen.y - 0.5f * static_cast<float>(pixelHeight())) * unitsPerPixel,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    // The inverse of the scale in ScreenToWorldPoint, so the two must change together. In the same
    // example it is 100, and 3.6 units to the right gives 360 + 360 = 720. orthographicSize must
    // not be zero here.
    const float pixelsPerUnit = static_cast<float>(pixelHeight()) / (2.0f * orthographicSize);
    return {(world.x - eye.x) * pixelsPerUnit + 0.5f * static_cast<float>(pixelWidth()),
            (world.y - eye.y) * pixelsPerUnit + 0.5f * static_cast<float>(pixelHeight()),
            world.z - eye.z};
}

}  // namespace Engine
