/*
 * Checks how an orthographic camera maps pixels to world units and back, and which camera main()
 * picks. The conversion test keeps one camera and changes it block by block, so its position holds
 * throughout while the size and then the target alter the scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Camera, ScreenAndWorldPointsConvertBothWays) {
    Testing::TestRuntime rt;
    auto o = Engine::GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({1.5f, -2.0f, -10.0f});
    auto cam = o->AddComponent<Engine::Camera>();
    ASSERT_EQ(Engine::Camera::main(), cam);

    // Size 6.4 on the 720 x 1280 design screen: 100 pixels a unit, y up from the bottom.
    ExpectNear(cam->ScreenToWorldPoint({360, 640, 10}), {1.5f, -2.0f, 0.0f});
    // Half the height is 6.4 units and half the width 6.4 * 720 / 1280 = 3.6. The z given is the
    // distance in front of the camera: 0 lands on its own z of -10, and 10 lands on 0.
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {1.5f - 3.6f, -2.0f - 6.4f, -10.0f});
    ExpectNear(cam->ScreenToWorldPoint({720, 1280, 0}), {1.5f + 3.6f, -2.0f + 6.4f, -10.0f});
    EXPECT_FLOAT_EQ(cam->aspect(), 720.0f / 1280.0f);

    // The last point is off the screen; positions there are extended and not clamped, so the round
    // trip must hold for it too.
    for (const Vector3 screen : {Vector3{0, 0, 10}, Vector3{123.5f, 1000, 10}, Vector3{719, 3, 10},
                                 Vector3{-50, 1400, 10}}) {
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen);
    }
    cam->orthographicSize = 3.2f;  // zoomed in twice
    ExpectNear(cam->ScreenToWorldPoint({720, 640, 10}), {1.5f + 1.8f, -2.0f, 0.0f});

    // A camera with a target works in the target's pixels.
    cam->targetTexture = std::make_shared<Engine::RenderTexture>(200, 100);
    // Half the height is now 0.5 and the aspect 200 / 100 = 2, so half the width is 1.
    cam->orthographicSize = 0.5f;
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    ExpectNear(cam->ScreenToWorldPoint({200, 100, 10}), {1.5f + 1.0f, -2.0f + 0.5f, 0.0f});
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Testing::TestRuntime rt;
    auto untagged = Engine::GameObject::Create("Other")->AddComponent<Engine::Camera>();
    // A camera without the tag is not used as a fallback, even when it is the only one.
    EXPECT_FALSE(Engine::Camera::main());
    auto first = Engine::GameObject::Create("A");
    first->SetTag("MainCamera");
    auto off = first->AddComponent<Engine::Camera>();
    // This one is tagged and comes first, so only being disabled makes main() pass it over for B.
    off->SetEnabled(false);
    auto second = Engine::GameObject::Create("B");
    second->SetTag("MainCamera");
    auto on = second->AddComponent<Engine::Camera>();
    EXPECT_EQ(Engine::Camera::main(), on);
}

}  // namespace
