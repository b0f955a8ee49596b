// The board on the largest shipped level (the most board cells): building it when the battle
// scene starts, and the frame step while a piece is dragged over it, where every moved frame
// runs the drop test for the preview.
#include <benchmark/benchmark.h>

#include "BoardRun.h"
#include "LargestLevel.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/core/Log.h"

namespace {

Testing::BattleSceneOptions PhoneOptions() {
    Testing::BattleSceneOptions options;
    options.chessboardScale = 0.8f;
    options.ctrlOffsetY = 1.2f;
    return options;
}

void BM_BuildLargestLevel(benchmark::State& state) {
    Engine::Log::SetStandardErrorEnabled(false);
    const Bench::LargestLevel& level = Bench::LargestLevel::Get();
    Testing::BoardRun run({{level.number, level.text}});
    for (auto _ : state) {
        // Loading replaces the last scene, so each build starts from an empty board.
        run.Start(level.number, PhoneOptions());
    }
    state.counters["pieces"] = static_cast<double>(run.battle().Shapes().size());
    state.counters["cells"] = static_cast<double>(run.battle().ChessboardBoxes().size());
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

// A dragged piece hovering over its own cells, nudged a little every frame so the drop test
// finds its cells on each one.
class DragOverLargest {
public:
    DragOverLargest()
        : run_({{Bench::LargestLevel::Get().number, Bench::LargestLevel::Get().text}}) {
        Game::Battle& battle = run_.Start(Bench::LargestLevel::Get().number, PhoneOptions());
        run_.Step(static_cast<int>(battle.Shapes().size()) + 1);
        // The biggest piece: the most triangles to test.
        for (const auto& shape : battle.Shapes()) {
            if (!piece_ || shape->GetShapeBoxes().size() > piece_->GetShapeBoxes().size()) {
                piece_ = shape;
            }
        }
        at_ = run_.PickAndHover(piece_, piece_->GetShapeBoxes().front()->rowAndCol);
    }
    Testing::BoardRun& run() { return run_; }
    const Engine::Handle<Game::Shape>& piece() const { return piece_; }
    Engine::Vector3 at() const { return at_; }

private:
    Testing::BoardRun run_;
    Engine::Handle<Game::Shape> piece_;
    Engine::Vector3 at_;
};

void BM_FrameWhileDraggingOverLargestBoard(benchmark::State& state) {
    Engine::Log::SetStandardErrorEnabled(false);
    DragOverLargest drag;
    int i = 0;
    for (auto _ : state) {
        const float nudge = (i++ % 2 == 0) ? 0.02f : -0.02f;
        drag.run().Move(drag.at() + Engine::Vector3(nudge, 0.0f, 0.0f));
        drag.run().Step();
    }
    if (drag.run().battle().LastHighlightBoxes().size() != drag.piece()->GetShapeBoxes().size()) {
        state.SkipWithError("the preview did not show the piece's cells");
    }
    state.counters["triangles"] = static_cast<double>(drag.piece()->GetShapeBoxes().size());
}
BENCHMARK(BM_FrameWhileDraggingOverLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_DropTestOverLargestBoard(benchmark::State& state) {
    Engine::Log::SetStandardErrorEnabled(false);
    DragOverLargest drag;
    std::vector<Engine::Handle<Game::Triangle>> boxes;
    bool inRightPlace = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drag.run().battle().CheckPlaceDown(boxes, inRightPlace, true));
    }
    if (boxes.size() != drag.piece()->GetShapeBoxes().size()) {
        state.SkipWithError("the drop test did not match the piece's cells");
    }
}
BENCHMARK(BM_DropTestOverLargestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
