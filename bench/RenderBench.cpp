// Drawing a scene of 500 sprites in 20 sorting groups with the software renderer, into a
// design-sized target, and the hierarchy walk and sort alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/BuiltinSprites.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/TestRuntime.h"

namespace {

constexpr int kGroups = 20;
constexpr int kPerGroup = 25;

// Creates the camera and 20 groups of 25 sprites. It takes no runtime as an argument, so callers
// create theirs first.
void BuildScene() {
    auto cam = Engine::GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Engine::Camera>()->targetTexture =
        std::make_shared<Engine::RenderTexture>(720, 1280);
    for (int g = 0; g < kGroups; ++g) {
        auto group = Engine::GameObject::Create("group");
        // Gives the orders 0, 2, 4, 1, 3 and then repeats, so creation order differs from sorting
        // order and four groups share each value.
        group->AddComponent<Engine::SortingGroup>()->sortingOrder = (g * 7) % 5;
        // Groups stand in four rows of five. They are only 0.3 apart while their cells span 2
        // units between centres, so groups in a row overlap and their order shows in the picture.
        group->transform().SetPosition({-3.0f + 0.3f * static_cast<float>(g % 5),
                                        -5.0f + 2.5f * static_cast<float>(g / 5), 0});
        for (int i = 0; i < kPerGroup; ++i) {
            auto cell = Engine::GameObject::Create("cell");
            cell->transform().SetParent(&group->transform(), false);
            cell->transform().SetLocalPosition(
                {0.5f * static_cast<float>(i % 5), 0.43f * static_cast<float>(i / 5), 0});
            cell->transform().SetLocalRotation(i % 2 ? 180.0f : 0.0f);
            auto r = cell->AddComponent<Engine::SpriteRenderer>();
            r->SetSprite(Engine::BuiltinSprites::Triangle());
            // Red rises from 0.2 to 0.92 and so stays within range. Every third sprite, 9 of 25 in
            // a group, is translucent, so blending is part of the cost.
            r->SetColor(Engine::Color(0.2f + 0.03f * static_cast<float>(i), 0.5f, 0.8f,
                                      i % 3 ? 1.0f : 0.6f));
            // Spreads the orders over -3 to 3 out of creation order: the first three cells get -3,
            // 3 and 2. With 25 cells on seven values, ties occur too.
            r->sortingOrder = (i * 13) % 7 - 3;
        }
    }
}

void BM_Render500SpritesIn20Groups(benchmark::State& state) {
    Testing::TestRuntime rt;
    BuildScene();
    auto& render = rt.runtime().Service<Engine::RenderService>();
    for (auto _ : state) {
        render.Render();
    }
    // Counts 500 sprites per iteration, which makes the reported rate sprites per second rather
    // than frames.
    state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
}
BENCHMARK(BM_Render500SpritesIn20Groups)->Unit(benchmark::kMillisecond);

void BM_SortOnly500SpritesIn20Groups(benchmark::State& state) {
    Testing::TestRuntime rt;
    BuildScene();
    // One list serves all iterations, so after the first pass Build works on a list that has been
    // filled before.
    Engine::DrawList list;
    for (auto _ : state) {
        list.Build(rt.runtime().world());
        benchmark::DoNotOptimize(list.worldRenderers().data());
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
}
BENCHMARK(BM_SortOnly500SpritesIn20Groups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
