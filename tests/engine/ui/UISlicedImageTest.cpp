#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

const Color kBackground = Color::FromBytes(255, 0, 255);

// A 48 x 48 picture of one opaque colour with a 16-pixel border on every side: sliced, it
// covers its rectangle completely, so any background pixel inside is a seam.
std::shared_ptr<Engine::Sprite> PanelSprite() {
    auto texture = std::make_shared<Engine::Texture2D>(48, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            texture->SetPixel(x, y, Color::FromBytes(30, 47, 82));
        }
    }
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, 48, 48), {0.5f, 0.5f}, 100,
                                  {16, 16, 16, 16});
}

std::shared_ptr<Engine::Texture2D> Screenshot(Testing::TestRuntime& rt) {
    Testing::TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    rt.runtime().Service<Engine::RenderService>().CaptureScreenshot(path);
    rt.Step();
    std::string error;
    auto picture = Engine::Texture2D::Decode(Testing::Files::Read(path), error);
    EXPECT_TRUE(picture) << error;
    return picture;
}

bool Same(Color a, Color b) {
    const float e = 1.5f / 255.0f;
    return std::fabs(a.r - b.r) < e && std::fabs(a.g - b.g) < e && std::fabs(a.b - b.b) < e;
}

// A canvas as the game's screens have it, a background of one colour over all of it, and a
// sliced panel (the win popup's) whose scale and place the case sets, as a popup's in-animation
// moves it.
class SlicedPanel {
public:
    explicit SlicedPanel(bool onCamera) {
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Engine::Camera>();
        auto root = GameObject::Create("Canvas");
        auto canvas = root->AddComponent<Engine::Canvas>();
        if (onCamera) {
            canvas->renderMode = Engine::Canvas::RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = camera;
            canvas->planeDistance = 10;
        }
        // Setting the match lays the canvas out at once, as the screens' scalers do.
        root->AddComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(0.0f);
        auto background = Box("Background", root->transform(), {}, {0, 0});
        background->SetAnchorMin({0, 0});
        background->SetAnchorMax({1, 1});
        background->gameObject().AddComponent<Engine::Image>()->SetColor(kBackground);
        panel = Box("Panel", root->transform(), {}, {600, 640});
        image = panel->gameObject().AddComponent<Engine::Image>();
        image->SetSprite(PanelSprite());
        image->type = Engine::Image::Type::Sliced;
        canvas_ = canvas;
    }

    // The panel's corners on the screen, pixels from the top-left (as a picture's rows go).
    void ScreenBox(float& left, float& top, float& right, float& bottom) const {
        const auto corners = panel->GetWorldCorners();
        left = top = 1e9f;
        right = bottom = -1e9f;
        for (const Vector3& c : corners) {
            const Vector2 s = canvas_->WorldToScreenPoint(c);
            left = std::min(left, s.x);
            right = std::max(right, s.x);
            top = std::min(top, 1280.0f - s.y);
            bottom = std::max(bottom, 1280.0f - s.y);
        }
    }

    Handle<Engine::Camera> camera;
    Handle<RectTransform> panel;
    Handle<Engine::Image> image;

private:
    static Handle<RectTransform> Box(const std::string& name, Engine::Transform& parent,
                                     Vector2 centre, Vector2 size) {
        auto o = GameObject::Create(name);
        o->transform().SetParent(&parent, false);
        auto rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }

    Handle<Engine::Canvas> canvas_;
};

// Every pixel whose centre lies a pixel or more inside the panel shows the panel in the one
// colour of its middle: no background through a gap between two slices, no double blend where
// two overlap. Pixels a pixel or more outside it show the background.
void ExpectWholePanel(SlicedPanel& scene, Testing::TestRuntime& rt) {
    const auto picture = Screenshot(rt);
    ASSERT_TRUE(picture);
    float left, top, right, bottom;
    scene.ScreenBox(left, top, right, bottom);
    const Color inside =
        picture->GetPixel(static_cast<int>((left + right) / 2),
                          picture->height() - 1 - static_cast<int>((top + bottom) / 2));
    ASSERT_FALSE(Same(inside, kBackground));
    int gaps = 0;
    int strays = 0;
    std::string first;
    // The panel and a band of background around it.
    const int x0 = std::max(0, static_cast<int>(left) - 4);
    const int x1 = std::min(picture->width(), static_cast<int>(right) + 4);
    const int y0 = std::max(0, static_cast<int>(top) - 4);
    const int y1 = std::min(picture->height(), static_cast<int>(bottom) + 4);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            // Picture rows count from the top in the decoded file as well.
            const Color c = picture->GetPixel(x, picture->height() - 1 - y);
            if (cx > left + 1 && cx < right - 1 && cy > top + 1 && cy < bottom - 1) {
                if (!Same(c, inside)) {
                    if (gaps++ == 0) {
                        first = std::to_string(x) + "," + std::to_string(y);
                    }
                }
            } else if (cx < left - 1 || cx > right + 1 || cy < top - 1 || cy > bottom + 1) {
                strays += Same(c, kBackground) ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(gaps, 0) << "pixels inside the panel that are not the panel's, the first at "
                       << first;
    EXPECT_EQ(strays, 0) << "pixels outside the panel that are not the background";
}

TEST(UISlicedImage, SlicesMeetWithoutAGapAtAnyScaleAndPlace) {
    struct Place {
        float scale;
        Vector2 at;
    };
    // The in-animation of a popup scales it from 0.7 through 1.05 to 1; popups also sit off
    // the centre by fractions of a pixel.
    std::vector<Place> places;
    for (int frame = 0; frame <= 10; ++frame) {
        places.push_back({0.7f + 0.035f * static_cast<float>(frame), {0, 0}});
    }
    for (const Place p : {Place{1.0f, {0, -40}}, Place{1.0f, {0.37f, -40.61f}},
                          Place{0.8333f, {-12.25f, 33.7f}}, Place{1.0f / 3.0f, {101.5f, 0.5f}}}) {
        places.push_back(p);
    }
    for (const bool onCamera : {true, false}) {
        Testing::TestRuntime rt;
        SlicedPanel scene(onCamera);
        for (const bool translucent : {false, true}) {
            scene.image->SetColor(translucent ? Color(1, 1, 1, 0.5f) : Color(1, 1, 1, 1));
            for (const Place& p : places) {
                SCOPED_TRACE(std::string(onCamera ? "camera canvas" : "overlay canvas") +
                             (translucent ? ", half transparent" : "") + ", scale " +
                             std::to_string(p.scale) + " at " + std::to_string(p.at.x) + "," +
                             std::to_string(p.at.y));
                scene.panel->transform().SetLocalScale({p.scale, p.scale, 1});
                scene.panel->SetAnchoredPosition(p.at);
                ExpectWholePanel(scene, rt);
            }
        }
    }
}

}  // namespace
