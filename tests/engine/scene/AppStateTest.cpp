/*
 * Checks what the runtime does when the application goes to the background and when the screen
 * changes. The fixture sets up two enabled recorders, a disabled one and a service, which all
 * write to the shared hook log, so one list shows both who heard a change and in which order.
 * Tests clear the log after set-up steps, because it is compared as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HookRecorder.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Screen;
using Testing::HookLog;
using Testing::Recorder;

// A service that notes what it hears in the hook log, to see it before the components.
class Listener : public Engine::RuntimeService {
public:
    explicit Listener(Engine::Runtime&) {}
    void OnApplicationPause(bool paused) override {
        HookLog().push_back(paused ? "service.pause" : "service.resume");
    }
    void OnScreenResized() override { HookLog().push_back("service.resized"); }
};

// The disabled recorder is there to be absent: no expected list contains a line from "Off". The
// runtime member is built before the constructor body creates objects in it, and outlives the
// handles declared after it.
class AppState : public ::testing::Test {
protected:
    AppState() {
        Testing::RegisterTestTypes();
        a = GameObject::Create("A")->AddComponent<Recorder>();
        b = GameObject::Create("B")->AddComponent<Recorder>();
        off = GameObject::Create("Off")->AddComponent<Recorder>();
        off->SetEnabled(false);
        rt.runtime().Service<Listener>();
        // This frame uses up the first Start and Update hooks, so that clearing the log leaves the
        // tests with a scene already running.
        rt.Step();
        HookLog().clear();
    }
    ~AppState() override {
        // Screen holds static state that would otherwise carry over into later tests.
        Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
        Screen::SetSafeAreaInsets({});
    }

    Testing::TestRuntime rt;
    Handle<Recorder> a, b, off;
};

// Runs without end and counts the frames it is resumed in. The counter is held by reference, so it
// must live as long as the routine can still be resumed.
Engine::Routine CountFrames(int& frames) {
    while (true) {
        co_await Engine::WaitForEndOfFrame{};
        ++frames;
    }
}

TEST_F(AppState, NothingRunsInTheBackgroundAndEveryoneHearsTheChangeOnce) {
    int routineFrames = 0;
    a->StartCoroutine(CountFrames(routineFrames));
    // Due after 0.05 seconds; the single step that follows is too short for it, so the call is
    // still pending when the pause begins.
    a->Invoke("Bump", 0.05f);
    rt.Step();
    HookLog().clear();
    const double time = rt.runtime().time();
    const std::uint64_t frame = rt.runtime().frameCount();
    const int counted = routineFrames;

    rt.runtime().SetApplicationPaused(true);
    // Repeating the current state must add no second set of lines.
    rt.runtime().SetApplicationPaused(true);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"service.pause", "A.OnApplicationPause(true)",
                                                   "B.OnApplicationPause(true)"}))
        << "services first, then the enabled components, once";
    HookLog().clear();
    rt.Step(30);
    EXPECT_TRUE(HookLog().empty()) << "no Update in the background";
    EXPECT_EQ(rt.runtime().time(), time);
    EXPECT_EQ(rt.runtime().frameCount(), frame + 30) << "the frames still count";
    EXPECT_EQ(routineFrames, counted);
    EXPECT_EQ(a->counter, 0) << "no timed call in the background";

    rt.runtime().SetApplicationPaused(false);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"service.resume", "A.OnApplicationPause(false)",
                                                   "B.OnApplicationPause(false)"}));
    // 0.1 seconds is more than the rest of the 0.05 second delay, so the pending call fires once.
    rt.StepSeconds(0.1);
    EXPECT_EQ(a->counter, 1) << "the timed call goes on where it stood";
    EXPECT_GT(routineFrames, counted);
}

TEST_F(AppState, AChangedScreenIsHeardOnceAtTheStartOfTheNextFrame) {
    Screen::SetSize(1080, 2400);
    Screen::SetSize(1080, 2400);
    // Two size calls and one inset call add up to a single resize hook, delivered before the
    // Updates of the next frame.
    Screen::SetSafeAreaInsets({96, 48, 0, 0});
    EXPECT_TRUE(HookLog().empty()) << "not before the frame";
    rt.Step();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"service.resized", "A.OnScreenResized",
                                                   "B.OnScreenResized", "A.Update", "B.Update"}));
    HookLog().clear();
    rt.Step();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"A.Update", "B.Update"}));
}

}  // namespace
