// The UI's costs on a level-select-like screen: five pages of 30 level buttons (an image and a
// label each) on an overlay canvas. A headless frame (no drawing), a drawn frame with cached
// label pictures, a label whose text changes every frame, a tap routed to a button, and a
// layout group re-arranging 100 children.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/ContentDir.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::RectTransform;

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string, not an
// error.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes a child object of the given parent with a RectTransform of that size and position. Callers
// use the returned handle to add graphics to the object or to parent further rectangles to it.
Handle<RectTransform> Rect(const char* name, Engine::Transform& parent, Engine::Vector2 at,
                           Engine::Vector2 size) {
    auto o = GameObject::Create(name);
    o->transform().SetParent(&parent, false);
    auto rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

// The screen, with a camera drawing into a design-sized target so drawn frames can be timed.
struct LevelSelect {
    // Declared before the runtime: members are destroyed in reverse order, so the content outlives
    // the runtime that uses it.
    Testing::ContentDir content;
    // Held by pointer so that the constructor can add the font to the content first; a plain
    // member would be built before the constructor's body runs.
    std::unique_ptr<Testing::TestRuntime> rt;
    Handle<GameObject> canvas;
    // The text of the "Coins" label, kept so that a benchmark can change it between frames.
    Handle<Engine::Text> counter;

    LevelSelect() {
        content.Resource("fonts/DejaVuSans-Bold.ttf",
                         ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
        rt = std::make_unique<Testing::TestRuntime>();
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        auto camera = cam->AddComponent<Engine::Camera>();
        camera->targetTexture = std::make_shared<Engine::RenderTexture>(720, 1280);
        canvas = GameObject::Create("Canvas");
        auto c = canvas->AddComponent<Engine::Canvas>();
        c->renderMode = Engine::Canvas::RenderMode::ScreenSpaceCamera;
        // Ties the canvas to the camera above, whose target is the texture, so drawn frames of the
        // UI end up there.
        c->worldCamera = camera;
        c->planeDistance = 10;
        canvas->AddComponent<Engine::CanvasScaler>();
        for (int page = 0; page < 5; ++page) {
            // Pages sit side by side, one target width apart, at x = -1440, -720, 0, 720 and 1440,
            // which leaves the third page centred.
            auto p = Rect("Page", canvas->transform(), {720.0f * static_cast<float>(page - 2), 0},
                          {680, 1000});
            for (int i = 0; i < 30; ++i) {
                // Four buttons to a row, at x = -240, -80, 80 and 240, with rows 140 apart going
                // down from y = 420. Thirty buttons make seven full rows and a last row of two.
                auto button = Rect("Level", p->transform(),
                                   {-240.0f + 160.0f * static_cast<float>(i % 4),
                                    420.0f - 140.0f * static_cast<float>(i / 4)},
                                   {128, 128});
                button->gameObject().AddComponent<Engine::Image>();
                button->gameObject().AddComponent<Engine::Button>();
                auto label = Rect("Label", button->transform(), {}, {128, 128});
                auto text = label->gameObject().AddComponent<Engine::Text>();
                // Numbers run on across the pages, from 1 to 150: the first button of the third
                // page is 2 * 30 + 0 + 1 = 61. Each label therefore has a text of its own.
                text->SetText(std::to_string(page * 30 + i + 1));
                text->alignment = Engine::TextAnchor::MiddleCenter;
                text->SetColor(Engine::Color::Black());
            }
        }
        auto top = Rect("Coins", canvas->transform(), {0, 580}, {300, 80});
        counter = top->gameObject().AddComponent<Engine::Text>();
        counter->SetText("0");
        // One frame runs here, so work done only in the first frame after the objects are created
        // stays out of the timed loops.
        rt->Step();
    }
};

void BM_HeadlessFrameOf150Buttons(benchmark::State& state) {
    LevelSelect ui;
    for (auto _ : state) {
        ui.rt->Step();
    }
}
BENCHMARK(BM_HeadlessFrameOf150Buttons)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrameOf150ButtonsWithCachedLabels(benchmark::State& state) {
    LevelSelect ui;
    auto& render = ui.rt->runtime().Service<Engine::RenderService>();
    // An untimed first drawing makes the label pictures, so the loop measures frames that find
    // them ready.
    render.Render();
    for (auto _ : state) {
        render.Render();
    }
}
BENCHMARK(BM_DrawnFrameOf150ButtonsWithCachedLabels)->Unit(benchmark::kMillisecond);

void BM_DrawnFrameWithOneLabelChanging(benchmark::State& state) {
    LevelSelect ui;
    auto& render = ui.rt->runtime().Service<Engine::RenderService>();
    render.Render();
    int coins = 0;
    for (auto _ : state) {
        // The count only rises from the initial "0", so each text differs from the one before and
        // the label can't keep its old picture. The other 150 labels stay unchanged.
        ui.counter->SetText(std::to_string(++coins));
        render.Render();
    }
}
BENCHMARK(BM_DrawnFrameWithOneLabelChanging)->Unit(benchmark::kMillisecond);

void BM_TapRoutedToAButtonAmong150(benchmark::State& state) {
    LevelSelect ui;
    auto& input = ui.rt->runtime().Service<Engine::InputService>();
    for (auto _ : state) {
        // Press and release are each followed by a frame of their own, so one iteration covers two
        // frames, and the finger is up again before the next iteration starts.
        input.FingerDown(0, {360, 640});
        ui.rt->Step();
        input.FingerUp(0, {360, 640});
        ui.rt->Step();
    }
}
BENCHMARK(BM_TapRoutedToAButtonAmong150)->Unit(benchmark::kMicrosecond);

void BM_LayoutGroupOf100ChildrenAfterAResize(benchmark::State& state) {
    Testing::TestRuntime rt;
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto list = Rect("List", canvas->transform(), {}, {600, 10000});
    list->gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    // Keeps the first row, because resizing it shifts the rows laid out after it, which makes the
    // group re-arrange the longest run of children.
    Handle<RectTransform> first;
    for (int i = 0; i < 100; ++i) {
        auto child = Rect("Row", list->transform(), {}, {560, 90});
        if (i == 0) {
            first = child;
        }
    }
    float height = 90;
    for (auto _ : state) {
        // Switches between 100 and 90, starting with 100, so each pass sets a size that differs
        // from the current one. Both values are exact in a float, so the equality test is
        // reliable.
        height = height == 90 ? 100 : 90;
        // No frame is stepped in this loop, so the time measured is that of the work SetSizeDelta
        // sets off within the call itself.
        first->SetSizeDelta({560, height});
    }
}
BENCHMARK(BM_LayoutGroupOf100ChildrenAfterAResize)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
