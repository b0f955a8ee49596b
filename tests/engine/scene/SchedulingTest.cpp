/*
 * Checks when delayed calls, routines and phase handlers run, by stepping a runtime frame by frame
 * and comparing frame numbers. The fixture's recorder owns the calls and routines; hooks, routines
 * and a render handler write to one shared log, where At adds the current frame, so both the order
 * within a frame and the frame itself can be compared. Fixture tests start after frame 1 with an
 * empty log, and their expected frames count from there at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "HookRecorder.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Routine;
using Testing::HookLog;
using Testing::Recorder;

// Gives lines such as "render@2", which tie an entry to the frame that wrote it.
std::string At(const std::string& what) {
    return what + "@" + std::to_string(Engine::Runtime::Current().frameCount());
}

class Scheduling : public ::testing::Test {
protected:
    Scheduling() {
        Testing::RegisterTestTypes();
        owner = GameObject::Create("R")->AddComponent<Recorder>();
        rt.runtime().AddPhaseHandler(Engine::FramePhase::Render,
                                     [] { HookLog().push_back(At("render")); });
        // This frame gets the owner's first hooks out of the way, and the clear below drops their
        // lines. Every expected frame number depends on this one step.
        rt.Step();
        HookLog().clear();
    }

    // Frames at which the owner's counter changed, by stepping one frame at a time.
    std::vector<int> FramesOfBumps(int frames) {
        std::vector<int> out;
        // Compares with the last value seen, so several bumps within one frame yield one entry.
        int last = owner->counter;
        for (int i = 0; i < frames; ++i) {
            rt.Step();
            if (owner->counter != last) {
                out.push_back(static_cast<int>(rt.runtime().frameCount()));
                last = owner->counter;
            }
        }
        return out;
    }

    Testing::LogCapture log;
    Testing::TestRuntime rt;
    Handle<Recorder> owner;
};

TEST_F(Scheduling, InvokeFiresAtTheFrameItsDelayEnds) {
    // The runtime stands after frame 1 (t = 1/60).
    owner->Invoke("Bump", 0.0f);
    EXPECT_EQ(FramesOfBumps(3), std::vector<int>{2}) << "a zero delay runs in the next frame";
    owner->Invoke("Bump", 1.0f);
    // The three steps above end at frame 4, and one second is 60 frames, hence frame 64.
    EXPECT_EQ(FramesOfBumps(80), std::vector<int>{64});
}

TEST_F(Scheduling, InvokeRepeatingKeepsItsRateUntilCancelled) {
    owner->InvokeRepeating("Bump", 0.5f, 1.0f);
    EXPECT_TRUE(owner->IsInvoking("Bump"));
    // Half a second after frame 1 is frame 31, then one call follows every 60 frames. The 160
    // steps end at frame 161, before a fourth call would be due at 211.
    EXPECT_EQ(FramesOfBumps(160), (std::vector<int>{31, 91, 151}));
    owner->CancelInvoke("Bump");
    EXPECT_FALSE(owner->IsInvoking("Bump"));
    // The window reaches frame 281, so calls at 211 and 271 would show if the cancel had failed.
    EXPECT_TRUE(FramesOfBumps(120).empty());
}

TEST_F(Scheduling, TimedCallsNeverRunOnceTheirComponentIsGone) {
    owner->Invoke("Bump", 0.1f);
    owner->InvokeRepeating("Bump", 0.0f, 0.05f);
    // Only the component is destroyed, not its object. The 30 frames that follow are 0.5 s, longer
    // than both delays, so a call left behind would come due.
    GameObject::Destroy(Handle<Engine::Component>(owner));
    rt.Step(30);
    EXPECT_FALSE(owner);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Scheduling, AnUnknownOperationIsALoggedErrorNotACrash) {
    owner->Invoke("NoSuchThing", 0.0f);
    // A repeat rate of zero is refused with an error.
    owner->InvokeRepeating("Bump", 0.0f, 0.0f);
    EXPECT_FALSE(owner->CallOperation("Add"));
    rt.Step(2);
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{
                  "Invoke: Test.Recorder has no operation named 'NoSuchThing'",
                  "InvokeRepeating: the repeat rate of 'Bump' must be positive",
                  "Test.Recorder.Add on 'R' failed: Add takes 1 argument(s), got 0"}));
    // With the right number of arguments the same operation works, so the failure above left
    // nothing broken.
    EXPECT_TRUE(owner->CallOperation("Add", {5}));
    EXPECT_EQ(owner->counter, 5);
}

// Logs after each kind of wait, so that the entries show the frame and the point in it where the
// routine went on.
Routine Waits() {
    HookLog().push_back(At("begin"));
    co_await Engine::WaitForNextFrame{};
    HookLog().push_back(At("next"));
    co_await Engine::WaitForEndOfFrame{};
    HookLog().push_back(At("end"));
    co_await Engine::WaitForSeconds{0.05f};
    HookLog().push_back(At("seconds"));
    co_await Engine::WaitForSeconds{0.0f};
    HookLog().push_back(At("zero"));
}

TEST_F(Scheduling, RoutinesResumeAtTheirPointOfTheFrame) {
    // The routine runs up to its first wait inside this call, which is why "begin" carries frame
    // 1.
    Engine::RoutineHandle h = owner->StartCoroutine(Waits());
    EXPECT_TRUE(h.IsRunning());
    rt.Step(5);
    EXPECT_FALSE(h.IsRunning());
    // Frame 2: update, then the routine's next-frame wait, render, then its end-of-frame wait.
    // 0.05 s after frame 2 (t = 2/60) is t = 5/60: frame 5. A zero wait is the next frame.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"begin@1", "R.Update", "next@2", "render@2",
                                                   "end@2", "R.Update", "render@3", "R.Update",
                                                   "render@4", "R.Update", "seconds@5", "render@5",
                                                   "R.Update", "zero@6", "render@6"}));
}

// Makes completion callable from outside, so a test chooses the moment and the thread.
class ManualOperation : public Engine::AsyncOperation {
public:
    void Finish() { Complete(); }
};

// The pointer is taken by value, so the suspended routine holds its own share of the operation.
Routine WaitsFor(std::shared_ptr<ManualOperation> op) {
    co_await op;
    HookLog().push_back(At("loaded"));
}

TEST_F(Scheduling, ARoutineWaitingForAnOperationResumesOnTheMainThreadAfterItIsDone) {
    auto op = std::make_shared<ManualOperation>();
    owner->StartCoroutine(WaitsFor(op));
    rt.Step(3);
    std::thread worker([op] { op->Finish(); });
    // The operation is done before the next step begins, which makes the frame of the resume
    // predictable.
    worker.join();
    // Had the routine resumed on the worker thread, its line would be dropped here and then
    // missing from the expected list.
    HookLog().clear();
    rt.Step();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"R.Update", "loaded@5", "render@5"}));
}

Routine Inner() {
    HookLog().push_back(At("inner"));
    co_await Engine::WaitForSeconds{0.04f};
    HookLog().push_back(At("inner-done"));
}

// Waits in both ways: first on the handle of a routine started separately, then directly on a
// child routine. The reference must stay valid across the waits, so the recorder has to outlive
// them.
Routine Outer(Recorder& self) {
    Engine::RoutineHandle inner = self.StartCoroutine(Inner());
    co_await inner;
    HookLog().push_back(At("outer-after-handle"));
    co_await Inner();
    HookLog().push_back(At("outer-after-child"));
}

TEST_F(Scheduling, ARoutineWaitingForAnotherResumesWhenThatOneEnds) {
    owner->StartCoroutine(Outer(*owner));
    rt.Step(8);
    std::vector<std::string> routineLines;
    for (const std::string& line : HookLog()) {
        // Keeps the lines that begin with these words and drops those of hooks and rendering.
        if (line.find("inner") == 0 || line.find("outer") == 0) {
            routineLines.push_back(line);
        }
    }
    // 0.04 s is 2.4 frames, so a wait from frame 1 ends at frame 4 and one from frame 4 at frame
    // 7. The waiting routine goes on in the same frame in which the inner one ends.
    EXPECT_EQ(routineLines,
              (std::vector<std::string>{"inner@1", "inner-done@4", "outer-after-handle@4",
                                        "inner@4", "inner-done@7", "outer-after-child@7"}));
}

// Kept as a local of a routine, it sets the flag when the routine's frame is destroyed, even
// though the routine never returns.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

// Both pointers lead to the test's locals, which must outlive the routine.
Routine Forever(bool* destroyed, int* resumes) {
    Sentinel s{destroyed};
    for (;;) {
        co_await Engine::WaitForNextFrame{};
        ++*resumes;
    }
}

TEST_F(Scheduling, RoutinesEndWithTheirComponent) {
    bool destroyed = false;
    int resumes = 0;
    Engine::RoutineHandle h = owner->StartCoroutine(Forever(&destroyed, &resumes));
    rt.Step(3);
    // The start only reaches the first wait, so each of the three steps adds one resume.
    EXPECT_EQ(resumes, 3);
    GameObject::Destroy(Handle<GameObject>(&owner->gameObject()));
    rt.Step();
    EXPECT_TRUE(destroyed) << "the routine's frame (and its locals) are released";
    EXPECT_FALSE(h.IsRunning());
    // Taken after the step that carries out the destruction, so the test doesn't depend on whether
    // the routine ran once more in that frame.
    const int atDestroy = resumes;
    rt.Step(3);
    EXPECT_EQ(resumes, atDestroy);
}

TEST_F(Scheduling, StopCoroutineEndsOneRoutine) {
    bool destroyed = false;
    int resumes = 0;
    Engine::RoutineHandle h = owner->StartCoroutine(Forever(&destroyed, &resumes));
    rt.Step(2);
    owner->StopCoroutine(h);
    // Checked before another step: stopping releases the routine at once, not at the next frame.
    EXPECT_TRUE(destroyed);
    rt.Step(2);
    EXPECT_EQ(resumes, 2);
}

// The wait comes first, so the exception arises while the runtime steps and not inside
// StartCoroutine.
Routine Throws() {
    co_await Engine::WaitForNextFrame{};
    throw std::runtime_error("broken step");
}

TEST_F(Scheduling, AFailingRoutineIsLoggedAndEnds) {
    Engine::RoutineHandle h = owner->StartCoroutine(Throws());
    // The exception must not leave Step; it ends the routine and becomes a log line naming the
    // component and its object.
    rt.Step(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"A routine of Test.Recorder on 'R' failed: broken step"});
}

TEST_F(Scheduling, ARoutineCannotStartOnAnInactiveObject) {
    owner->gameObject().SetActive(false);
    Engine::RoutineHandle h = owner->StartCoroutine(Inner());
    // The caller still gets a handle it can ask, one that isn't running.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace

namespace {

// Uses no fixture, so the first step here is frame 1.
TEST(PhaseHandlers, OnesAddedOrRemovedByAHandlerTakeEffectSafely) {
    Testing::TestRuntime rt;
    Engine::Runtime& runtime = rt.runtime();
    std::vector<std::string> ran;
    int removed = 0;
    int self = 0;
    // The handlers capture the ids by reference; these are filled in below, before the first step
    // runs any handler.
    runtime.AddPhaseHandler(Engine::FramePhase::Tweens, [&] {
        ran.push_back(At("first"));
        if (runtime.frameCount() == 1) {
            // Added during the phase: from the phase's next turn on. Removed: not even later
            // in this one.
            runtime.AddPhaseHandler(Engine::FramePhase::Tweens,
                                    [&] { ran.push_back(At("added")); });
            runtime.RemovePhaseHandler(removed);
        }
    });
    removed =
        runtime.AddPhaseHandler(Engine::FramePhase::Tweens, [&] { ran.push_back(At("removed")); });
    // Removes itself while it is running, so it appears in frame 1 only.
    self = runtime.AddPhaseHandler(Engine::FramePhase::Tweens, [&] {
        ran.push_back(At("self"));
        runtime.RemovePhaseHandler(self);
    });
    // Belongs to another phase and shows that the frame goes on after the changes made during the
    // first one.
    runtime.AddPhaseHandler(Engine::FramePhase::Animators, [&] { ran.push_back(At("later")); });
    rt.Step(2);
    // In frame 1 "removed" is skipped although its turn was still to come, and "added" waits. In
    // frame 2 "self" is gone and "added" runs after "first".
    EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "self@1", "later@1", "first@2", "added@2",
                                             "later@2"}));
}

}  // namespace
