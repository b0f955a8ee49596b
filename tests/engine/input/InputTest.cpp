/*
 * Feeds touches and keys to the input service and checks what game code reads back in a given
 * frame. RunScript plays a script in a headless host and writes the touches of a frame as one
 * string, so a case is a list of expected strings; the other tests push events into the service
 * and step a TestRuntime themselves. Either way an event shows only once the next frame has polled
 * it, and an ended or cancelled touch is listed for one frame in that last phase before it
 * disappears.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/core/Screen.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputService.h"
#include "support/TestRuntime.h"

namespace {

using Engine::TouchPhase;

// The touches of each frame of a headless run of the script, as "finger:Phase@x,y" joined by
// spaces ("-" for none), frames 1..frames.
std::vector<std::string> RunScript(const std::string& script, int frames, bool multiTouch = true) {
    std::string error;
    Engine::Host::Options options;
    options.headless = true;
    options.frameLimit = frames;
    options.script = Engine::InputScript::Parse(script, error);
    // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, which a function
    // returning a vector does not allow.
    EXPECT_TRUE(options.script) << error;
    Engine::Host host(std::move(options));
    // Answers every scene name with an empty object list, so "Empty" below needs no scene file and
    // the touches are all that happens.
    host.runtime().scenes().SetSource([](const std::string&) { return "{\"objects\": []}"; });
    host.runtime().Service<Engine::InputService>().SetMultiTouchEnabled(multiTouch);
    std::vector<std::string> seen;
    host.SetAfterFrame([&](std::uint64_t) {
        std::ostringstream line;
        for (const Engine::Touch& t : Engine::Input::touches()) {
            // tellp is 0 until something is written, which serves twice: a space goes only before
            // the second and later touches, and a line still at 0 below becomes "-".
            line << (line.tellp() > 0 ? " " : "") << t.fingerId << ":"
                 << Engine::EnumNames<TouchPhase>::names[static_cast<int>(t.phase)] << "@"
                 << t.position.x << "," << t.position.y;
        }
        // One entry is added per frame, so seen[i] belongs to frame i + 1.
        seen.push_back(line.tellp() > 0 ? line.str() : "-");
    });
    host.Run("Empty");
    return seen;
}

// A script y of 1000 reads back as 1280 - 1000 = 280. An up brings its own position (380,980 gives
// 380,300), while the cancel has none and the touch keeps its last one. When down and up share
// frame 2, the up is held over to frame 3, so that a game looking once per frame still sees Began.
TEST(Input, ScriptedTouchesGoThroughTheirPhasesFrameByFrame) {
    struct Case {
        const char* what;
        std::string script;
        int frames;
        // Holds one string per frame, so its length has to equal frames.
        std::vector<std::string> expected;
    };
    // Script positions are from the top-left; touches from the bottom-left of the 1280-high
    // screen.
    const std::vector<Case> cases = {
        {"down, hold, move, hold, up",
         R"({"frame": 1, "touch": "down", "x": 360, "y": 1000}
            {"frame": 3, "touch": "move", "x": 370, "y": 990}
            {"frame": 5, "touch": "up", "x": 380, "y": 980})",
         6,
         {"0:Began@360,280", "0:Stationary@360,280", "0:Moved@370,290", "0:Stationary@370,290",
          "0:Ended@380,300", "-"}},
        {"a move to the same place is stationary",
         R"({"frame": 1, "touch": "down", "x": 10, "y": 10}
            {"frame": 2, "touch": "move", "x": 10, "y": 10}
            {"frame": 3, "touch": "cancel"})",
         4,
         {"0:Began@10,1270", "0:Stationary@10,1270", "0:Canceled@10,1270", "-"}},
        {"down and up in one frame: the press is not lost",
         R"({"frame": 2, "touch": "down", "x": 100, "y": 200, "finger": 3}
            {"frame": 2, "touch": "up", "x": 100, "y": 200, "finger": 3})",
         4,
         {"-", "3:Began@100,1080", "3:Ended@100,1080", "-"}},
        {"two fingers",
         R"({"frame": 1, "touch": "down", "x": 100, "y": 100}
            {"frame": 2, "touch": "down", "x": 500, "y": 100, "finger": 1}
            {"frame": 3, "touch": "up", "x": 100, "y": 100}
            {"frame": 3, "touch": "move", "x": 520, "y": 100, "finger": 1}
            {"frame": 4, "touch": "up", "x": 520, "y": 100, "finger": 1})",
         5,
         {"0:Began@100,1180", "0:Stationary@100,1180 1:Began@500,1180",
          "0:Ended@100,1180 1:Moved@520,1180", "1:Ended@520,1180", "-"}},
        {"moves and ups without a down are ignored",
         R"({"frame": 1, "touch": "move", "x": 1, "y": 1}
            {"frame": 2, "touch": "up", "x": 1, "y": 1})",
         2,
         {"-", "-"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunScript(c.script, c.frames), c.expected) << c.what;
    }
}

// The finger ignored at frame 2 is not taken up when finger 0 lifts at frame 4: its move and up at
// 5 and 6 give nothing. Only a new down, at frame 7, makes it the followed finger.
TEST(Input, WithMultiTouchOffOnlyTheFirstFingerIsFollowed) {
    const std::string script =
        R"({"frame": 1, "touch": "down", "x": 100, "y": 100}
           {"frame": 2, "touch": "down", "x": 500, "y": 100, "finger": 1}
           {"frame": 3, "touch": "move", "x": 510, "y": 100, "finger": 1}
           {"frame": 4, "touch": "up", "x": 100, "y": 100}
           {"frame": 5, "touch": "move", "x": 520, "y": 100, "finger": 1}
           {"frame": 6, "touch": "up", "x": 520, "y": 100, "finger": 1}
           {"frame": 7, "touch": "down", "x": 600, "y": 100, "finger": 1})";
    EXPECT_EQ(RunScript(script, 8, false),
              (std::vector<std::string>{"0:Began@100,1180", "0:Stationary@100,1180",
                                        "0:Stationary@100,1180", "0:Ended@100,1180", "-", "-",
                                        "1:Began@600,1180", "1:Stationary@600,1180"}));
}

TEST(Input, SwitchingMultiTouchOffReportsOnlyTheFirstOfTheFingersDown) {
    Testing::TestRuntime rt;
    auto& input = rt.runtime().Service<Engine::InputService>();
    input.FingerDown(0, {1, 1});
    input.FingerDown(1, {2, 2});
    rt.Step();
    EXPECT_EQ(Engine::Input::touchCount(), 2);
    Engine::Input::SetMultiTouchEnabled(false);
    rt.Step();
    // ASSERT, because the lines below read touch 0 and mean nothing without one.
    ASSERT_EQ(Engine::Input::touchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Engine::Input::GetTouch(5).fingerId, 0) << "out of range gives a default touch";
    // Losing the focus cancels what is down.
    input.CancelAll();
    // The cancelled touch is still counted in this frame, so that the game can react to it, and is
    // gone after the next step.
    rt.Step();
    ASSERT_EQ(Engine::Input::touchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).phase, TouchPhase::Canceled);
    rt.Step();
    EXPECT_EQ(Engine::Input::touchCount(), 0);
}

TEST(Input, TheBackgroundAndAChangedScreenCancelTheTouchesAndKeysComeAFrameLater) {
    // Down at frame 1; the background at 3 cancels it (seen when the app is back, at 6); a
    // second finger is cancelled by the screen's change at 9.
    const std::vector<std::string> seen = RunScript(
        "{\"frame\": 1, \"touch\": \"down\", \"x\": 10, \"y\": 1270}\n"
        "{\"frame\": 3, \"app\": \"background\"}\n"
        "{\"frame\": 6, \"app\": \"foreground\"}\n"
        "{\"frame\": 7, \"touch\": \"down\", \"finger\": 1, \"x\": 20, \"y\": 1260}\n"
        "{\"frame\": 9, \"screen\": \"1080x2400\"}\n",
        10);
    // The screen size is shared state that outlives the host. The script left it at 1080x2400, and
    // later tests would turn their y positions from a height of 2400 if it were not put back.
    Engine::Screen::SetSize(Engine::Screen::kDesignWidth, Engine::Screen::kDesignHeight);
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen[0], "0:Began@10,10");
    EXPECT_EQ(seen[1], "0:Stationary@10,10");
    // Index 5 is frame 6. The cancel from frame 3 waits until the app is in front again and keeps
    // the position from before.
    EXPECT_EQ(seen[5], "0:Canceled@10,10") << "the first frame back";
    EXPECT_EQ(seen[6], "1:Began@20,20");
    // The position is the one worked out at the old height, 1280 - 1260 = 20; turning it again at
    // the new height would give 2400 - 1260 = 1140.
    EXPECT_EQ(seen[8], "1:Canceled@20,20");
}

TEST(Input, AKeyIsDownForOneFrameAndHeldBackWhileTheGameIsCovered) {
    Testing::TestRuntime rt;
    Engine::InputService& input = rt.runtime().Service<Engine::InputService>();
    input.KeyDown(Engine::KeyCode::Back);
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Back)) << "not before the poll";
    rt.Step();
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::KeyCode::Back));
    // No key-up is sent: the press runs out by itself at the next poll.
    rt.Step();
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Back));
    input.KeyDown(Engine::KeyCode::Back);
    // Set after the press but before the step, which shows that the block counts at the poll and
    // not when the key arrives.
    input.SetGameTouchesBlocked(true);
    rt.Step();
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Back));
}

}  // namespace
