// The game's own battle scene with every service the executable runs (the render service, the
// house adverts with their view, analytics to a file), on the largest shipped level, while a
// finger holds the biggest piece over its cells and moves a little every frame, so each frame
// runs the drop test for the preview. Timed: the frame as a headless run pays it (nothing is
// drawn), and the frame drawn whole by the software renderer, as a window draws it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "DrawnScreen.h"
#include "GameSession.h"
#include "LargestLevel.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputService.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {

// A benchmark that cannot measure what it should fails the program too, so its test notices.
bool failed = false;

void Fail(benchmark::State& state, const std::string& why) {
    failed = true;
    state.SkipWithError(why.c_str());
}

constexpr const char* kBattleScene = "BattleScene";
// Frames from the battle's first frame until its pieces, silhouettes, HUD and banner are up.
constexpr int kSettleFrames = 120;
constexpr int kDragFrames = 12;
// How far the finger moves each frame, in screen pixels.
constexpr float kNudge = 2.0f;

template <class T>
Engine::Handle<T> ActiveComponent(Engine::Runtime& runtime) {
    Engine::Handle<T> found;
    runtime.world().VisitHierarchy([&found](Engine::GameObject& o) {
        if (o.activeInHierarchy()) {
            if (const Engine::Handle<T> c = o.GetComponent<T>(); c && c->enabled()) {
                found = c;
                return false;
            }
        }
        return true;
    });
    return found;
}

Engine::Vector3 CentreOf(const Engine::Handle<Game::Triangle>& t) {
    const auto collider = t->GetComponent<Engine::PolygonCollider2D>();
    return collider ? collider->bounds().center : t->transform().position();
}

Engine::Vector2 ScreenOf(Engine::Vector3 world) {
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world).xy() : Engine::Vector2{};
}

// The battle with the biggest piece held over its own cells; made once per process, for every
// benchmark of the program.
class HeldPiece {
public:
    HeldPiece() {
        const Bench::LargestLevel& level = Bench::LargestLevel::Get();
        if (level.number == 0) {
            error_ = "no level files in " FACETS_LEVELS_DIR;
            return;
        }
        session_ = std::make_unique<Bench::GameSession>(
            Bench::GameSession::Options{kBattleScene, level.number, "en_US"});
        Engine::Runtime& rt = session_->runtime();
        const bool ready = session_->StepUntil(
            [&] {
                if (rt.scenes().activeSceneName() != kBattleScene) {
                    return false;
                }
                battle_ = ActiveComponent<Game::Battle>(rt);
                return battle_ && battle_->TouchEnabled() && !battle_->Shapes().empty();
            },
            1200);
        if (!ready) {
            error_ = "the battle scene did not start";
            return;
        }
        session_->Step(kSettleFrames);
        for (const Engine::Handle<Game::Shape>& shape : battle_->Shapes()) {
            if (shape->Real && shape->TouchEnable() &&
                (!piece_ || shape->GetShapeBoxes().size() > piece_->GetShapeBoxes().size())) {
                piece_ = shape;
            }
        }
        const Engine::Handle<Game::Triangle> first = piece_->GetShapeBoxes().front();
        const Engine::Vector3 down = CentreOf(first);
        const Engine::Vector2 downScreen = ScreenOf(down);
        Engine::InputService& input = rt.Service<Engine::InputService>();
        input.FingerDown(0, downScreen);
        session_->Step(2);
        if (battle_->CtrlShape() != piece_) {
            error_ = "the piece was not picked up";
            return;
        }
        // Held, the piece sits above the finger: the finger goes where that puts the first
        // triangle on its board cell.
        Engine::Vector3 goal = down;
        for (const Engine::Handle<Game::Triangle>& cell : battle_->ChessboardBoxes()) {
            if (cell->rowAndCol == first->rowAndCol) {
                goal = CentreOf(cell);
            }
        }
        at_ = ScreenOf(down + (goal - CentreOf(first)) -
                       Engine::Vector3(0.0f, battle_->ctrlOffsetY, 0.0f));
        for (int k = 1; k <= kDragFrames; ++k) {
            const float t = static_cast<float>(k) / kDragFrames;
            input.FingerMove(0, {downScreen.x + (at_.x - downScreen.x) * t,
                                 downScreen.y + (at_.y - downScreen.y) * t});
            session_->Step();
        }
        std::cerr << "holding a piece of " << piece_->GetShapeBoxes().size() << " triangles\n";
    }

    const std::string& error() const { return error_; }
    Bench::GameSession& session() { return *session_; }

    // One frame with the finger a little to the side of the last.
    void MovedFrame() {
        const float dx = (moves_++ % 2 == 0) ? kNudge : -kNudge;
        session_->runtime().Service<Engine::InputService>().FingerMove(0, {at_.x + dx, at_.y});
        session_->Step();
    }
    // Whether the preview shows the piece's cells, as it does over its own place.
    bool PreviewShown() const {
        return battle_ && piece_ &&
               battle_->LastHighlightBoxes().size() == piece_->GetShapeBoxes().size();
    }

private:
    std::unique_ptr<Bench::GameSession> session_;
    Engine::Handle<Game::Battle> battle_;
    Engine::Handle<Game::Shape> piece_;
    Engine::Vector2 at_;
    int moves_ = 0;
    std::string error_;
};

std::unique_ptr<HeldPiece> heldPiece;
int heldWidth = 0;
int heldHeight = 0;

// The battle on a screen of that size: the game lays itself out for the screen it starts on, so
// another size starts the battle again.
HeldPiece& Held(int width = Engine::Screen::kDesignWidth,
                int height = Engine::Screen::kDesignHeight) {
    if (!heldPiece || width != heldWidth || height != heldHeight) {
        heldPiece.reset();
        Engine::Log::SetStandardErrorEnabled(false);
        Engine::Screen::SetSize(width, height);
        heldWidth = width;
        heldHeight = height;
        heldPiece = std::make_unique<HeldPiece>();
    }
    return *heldPiece;
}

void BM_BattleFrameWhileDragging(benchmark::State& state) {
    HeldPiece& held = Held();
    if (!held.error().empty()) {
        Fail(state, held.error());
        return;
    }
    for (auto _ : state) {
        held.MovedFrame();
    }
    if (!held.PreviewShown()) {
        Fail(state, "the preview did not show the piece's cells");
    }
}
BENCHMARK(BM_BattleFrameWhileDragging)->Unit(benchmark::kMicrosecond);

// The same frames drawn on a screen that wants each one; with moved false the finger stays
// still, so nothing on the screen changes from one frame to the next.
void DrawnFrames(benchmark::State& state, bool moved, int width = Engine::Screen::kDesignWidth,
                 int height = Engine::Screen::kDesignHeight) {
    HeldPiece& held = Held(width, height);
    if (!held.error().empty()) {
        Fail(state, held.error());
        return;
    }
    auto& render = held.session().runtime().Service<Engine::RenderService>();
    auto screen = std::make_unique<Bench::DrawnScreen>();
    const Bench::DrawnScreen* drawn = screen.get();
    render.SetScreen(std::move(screen));
    // The first frame on a new screen is drawn whole; the frames after it are the measured ones.
    held.session().Step();
    const int before = drawn->frames();
    for (auto _ : state) {
        if (moved) {
            held.MovedFrame();
        } else {
            held.session().Step();
        }
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn->frames() - before),
                                                 benchmark::Counter::kAvgIterations);
    render.SetScreen(nullptr);
    if (!held.PreviewShown()) {
        Fail(state, "the preview did not show the piece's cells");
    }
}

void BM_DrawnBattleFrame(benchmark::State& state) {
    DrawnFrames(state, true);
}
BENCHMARK(BM_DrawnBattleFrame)->Unit(benchmark::kMillisecond);

void BM_DrawnBattleFrameUnchanged(benchmark::State& state) {
    DrawnFrames(state, false);
}
BENCHMARK(BM_DrawnBattleFrameUnchanged)->Unit(benchmark::kMillisecond);

void BM_DrawnBattleFrameTall(benchmark::State& state) {
    DrawnFrames(state, true, 1080, 2400);
}
BENCHMARK(BM_DrawnBattleFrameTall)
    ->Name("BM_DrawnBattleFrame/1080/2400")
    ->Unit(benchmark::kMillisecond);

// For a profiler: exactly that many moved frames, drawn or not, and nothing else, in a function
// of its own (valgrind --tool=callgrind --toggle-collect='*ProfiledFrames*').
[[gnu::noinline]] void ProfiledFrames(HeldPiece& held, int frames) {
    for (int i = 0; i < frames; ++i) {
        held.MovedFrame();
    }
}

int Profile(int frames, bool drawn, int width, int height) {
    HeldPiece& held = Held(width, height);
    if (!held.error().empty()) {
        std::cerr << held.error() << "\n";
        return 1;
    }
    auto& render = held.session().runtime().Service<Engine::RenderService>();
    if (drawn) {
        render.SetScreen(std::make_unique<Bench::DrawnScreen>());
        held.MovedFrame();  // the first drawn frame decodes and uploads the pictures
    }
    ProfiledFrames(held, frames);
    render.SetScreen(nullptr);
    return held.PreviewShown() ? 0 : 1;
}

}  // namespace

// Besides the benchmark library's options: --profile-frames=N [--drawn] [--screen=WxH] runs N
// frames for a profiler instead of the benchmarks, on a screen of that size (720x1280).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int profileFrames = 0;
    bool drawn = false;
    int width = Engine::Screen::kDesignWidth;
    int height = Engine::Screen::kDesignHeight;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--profile-frames=", 0) == 0) {
            profileFrames = std::max(1, std::atoi(arg.c_str() + 17));
        } else if (arg == "--drawn") {
            drawn = true;
        } else if (arg.rfind("--screen=", 0) == 0) {
            if (std::sscanf(arg.c_str() + 9, "%dx%d", &width, &height) != 2 || width < 1 ||
                width > 8192 || height < 1 || height > 8192) {
                std::cerr << "--screen wants WxH, each from 1 to 8192\n";
                return 2;
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (profileFrames > 0) {
        const int result = Profile(profileFrames, drawn, width, height);
        heldPiece.reset();
        return result;
    }
    benchmark::RunSpecifiedBenchmarks();
    // The game goes before the engine's statics do.
    heldPiece.reset();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
