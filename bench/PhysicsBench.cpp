// The pick-up query of the board among 300 triangle colliders: a circle of radius 0.1 on the
// "Shape" layer, with nothing moved since the last query and with one collider moved each time.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "support/TestRuntime.h"

namespace {

constexpr int kColliders = 300;
// Height of an equilateral triangle with side 1: the half base 0.5 and this height give a slanted
// side of length 1.
constexpr float kH = 0.8660254f;

// Lays the triangles out in 15 rows of 20, half a side apart, so neighbours that point opposite
// ways fit together into a strip.
std::vector<Engine::Handle<Engine::GameObject>> BuildCells() {
    std::vector<Engine::Handle<Engine::GameObject>> cells;
    const int shape = Engine::LayerMask::NameToLayer("Shape");
    for (int i = 0; i < kColliders; ++i) {
        const int row = i / 20;
        const int col = i % 20;
        auto o = Engine::GameObject::Create("cell");
        // Every fourth cell, 75 of the 300, stays on layer 0, so the query's mask has colliders to
        // reject.
        o->SetLayer(i % 4 == 0 ? 0 : shape);
        o->transform().SetPosition(
            {0.5f * static_cast<float>(col), kH * static_cast<float>(row), 0});
        // The local origin is the triangle's tip, so a half turn flips it about that point. Cell
        // (0, 0) is turned, cell (0, 1) is not.
        o->transform().SetLocalRotation((row + col) % 2 ? 0.0f : 180.0f);
        o->AddComponent<Engine::PolygonCollider2D>()->SetPoints(
            {{0, 0}, {-0.5f, -kH}, {0.5f, -kH}});
        cells.push_back(o);
    }
    return cells;
}

void BM_OverlapCircleAmong300Triangles(benchmark::State& state) {
    Testing::TestRuntime rt;
    const auto cells = BuildCells();
    const int mask = Engine::LayerMask::GetMask({"Shape"});
    int i = 0;
    for (auto _ : state) {
        // The query point wanders over about 9.6 by 12.3 units, roughly the grid's extent. As 27
        // and 31 share no factor, a point recurs only after 837 queries.
        const float x = 0.37f * static_cast<float>(i % 27);
        const float y = 0.41f * static_cast<float>(i % 31);
        benchmark::DoNotOptimize(Engine::Physics2D::OverlapCircle({x, y}, 0.1f, mask));
        ++i;
    }
}
BENCHMARK(BM_OverlapCircleAmong300Triangles)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleAfterMovingOneCollider(benchmark::State& state) {
    Testing::TestRuntime rt;
    const auto cells = BuildCells();
    const int mask = Engine::LayerMask::GetMask({"Shape"});
    int i = 0;
    for (auto _ : state) {
        // Each pass nudges the next collider in turn, including those outside the mask, then
        // queries one fixed point, so the change from pass to pass is the moved collider.
        auto& moved = cells[static_cast<std::size_t>(i % kColliders)]->transform();
        moved.SetPosition(moved.position() + Engine::Vector3{0.001f, 0, 0});
        benchmark::DoNotOptimize(Engine::Physics2D::OverlapCircle({3.1f, 2.2f}, 0.1f, mask));
        ++i;
    }
}
BENCHMARK(BM_OverlapCircleAfterMovingOneCollider)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
