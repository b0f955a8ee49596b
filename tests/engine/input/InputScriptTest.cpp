/*
 * Checks the parser of input scripts, in which each line is a JSON object that names a frame and
 * one action. A good text becomes a list of typed lines that LinesOf looks up by frame; a single
 * bad line refuses the whole script with its line number and a reason.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

namespace {

using Engine::InputScript;

// The frames are out of order on purpose: a script need not be sorted. The text also holds a blank
// line and a Windows line ending, and neither may become a line or an error.
TEST(InputScript, ReadsTouchTapScreenshotAndQuitLinesByFrame) {
    std::string error;
    const auto script = InputScript::Parse(
        "{\"frame\": 60, \"quit\": true}\n"
        "{\"frame\": 40, \"tap\": \"TipsBtn\", \"finger\": 1}\n"
        "\n"
        "{\"frame\": 30, \"touch\": \"down\", \"x\": 360, \"y\": 1000}\r\n"
        "{\"frame\": 50, \"screenshot\": \"shot.png\"}\n"
        "{\"frame\": 30, \"touch\": \"cancel\", \"finger\": 2}\n",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->lines().size(), 5u);
    // Two lines share frame 30 and must come back in the order they were written, since a touch
    // depends on what came before it.
    const auto at30 = script->LinesOf(30);
    ASSERT_EQ(at30.size(), 2u);
    EXPECT_EQ(at30[0]->kind, InputScript::Kind::TouchDown);
    // The line names no finger, so it gets finger 0.
    EXPECT_EQ(at30[0]->finger, 0);
    EXPECT_EQ(at30[0]->position, (Engine::Vector2{360, 1000}));
    EXPECT_EQ(at30[1]->kind, InputScript::Kind::TouchCancel);
    EXPECT_EQ(at30[1]->finger, 2);
    // If the frame had no lines, at(0) would throw and fail the test instead of reading past the
    // end.
    EXPECT_EQ(script->LinesOf(40).at(0)->kind, InputScript::Kind::Tap);
    EXPECT_EQ(script->LinesOf(40).at(0)->target, "TipsBtn");
    EXPECT_EQ(script->LinesOf(40).at(0)->finger, 1);
    EXPECT_EQ(script->LinesOf(50).at(0)->path, "shot.png");
    EXPECT_EQ(script->LinesOf(60).at(0)->kind, InputScript::Kind::Quit);
    EXPECT_TRUE(script->LinesOf(31).empty());
}

TEST(InputScript, BadLinesAreRefusedWithTheLineAndTheReason) {
    struct Case {
        // The mention is a part of the expected message, mostly the quoted key at fault, so the
        // rest of the wording may change freely.
        std::string line;
        std::string mention;
    };
    // The rules these lines break: frames are whole numbers from 1 up, a down or move needs
    // numeric x and y, names and paths may not be empty, quit must be true, and a key that does
    // not belong to the action is refused instead of ignored.
    const std::vector<Case> cases = {
        {"{frame: 1}", "not JSON"},
        {"[1, 2]", "object"},
        {R"({"touch": "down", "x": 1, "y": 1})", "\"frame\""},
        {R"({"frame": 0, "quit": true})", "\"frame\""},
        {R"({"frame": 1.5, "quit": true})", "\"frame\""},
        {R"({"frame": 1, "touch": "press", "x": 1, "y": 1})", "\"touch\""},
        {R"({"frame": 1, "touch": "down", "x": 1})", "\"y\""},
        {R"({"frame": 1, "touch": "move", "x": "1", "y": 1})", "\"x\""},
        {R"({"frame": 1, "touch": "up", "x": 1, "y": 1, "finger": -1})", "\"finger\""},
        {R"({"frame": 1, "touch": "up", "x": 1, "y": 1, "pressure": 2})", "pressure"},
        {R"({"frame": 1, "screenshot": ""})", "\"screenshot\""},
        {R"({"frame": 1, "quit": false})", "\"quit\""},
        {R"({"frame": 1, "tap": ""})", "\"tap\""},
        {R"({"frame": 1, "tap": 3})", "\"tap\""},
        {R"({"frame": 1, "tap": "TipsBtn", "x": 3})", "\"x\""},
        {R"({"frame": 1})", "expected"},
        {R"({"frame": 1, "app": "asleep"})", "\"app\""},
        {R"({"frame": 1, "key": "home"})", "\"key\""},
        {R"({"frame": 1, "screen": "1080 x 2400"})", "\"screen\""},
        {R"({"frame": 1, "screen": "0x2400"})", "\"screen\""},
        {R"({"frame": 1, "screen": "99999x2400"})", "\"screen\""},
        {R"({"frame": 1, "screen": [1080, 2400]})", "\"screen\""},
        {R"({"frame": 1, "layout": ""})", "\"layout\""},
        {R"({"frame": 1, "key": "back", "x": 1})", "\"x\""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = InputScript::Parse("{\"frame\": 1, \"quit\": true}\n" + c.line, error);
        EXPECT_FALSE(script) << c.line;
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the line number.
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.line << " -> " << error;
    }
}

// These lines stand for events from outside the game's own controls. The screen text is split at
// the x into width and height, so "1080x2400" gives 1080 and 2400, and a layout line keeps its
// file name in path, as a screenshot line does.
TEST(InputScript, ReadsTheAppKeyScreenAndLayoutLines) {
    std::string error;
    const auto script = InputScript::Parse(
        "{\"frame\": 5, \"app\": \"background\"}\n"
        "{\"frame\": 6, \"app\": \"foreground\"}\n"
        "{\"frame\": 7, \"key\": \"back\"}\n"
        "{\"frame\": 8, \"screen\": \"1080x2400\"}\n"
        "{\"frame\": 9, \"layout\": \"layout.json\"}\n",
        error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->LinesOf(5).at(0)->kind, InputScript::Kind::Background);
    EXPECT_EQ(script->LinesOf(6).at(0)->kind, InputScript::Kind::Foreground);
    EXPECT_EQ(script->LinesOf(7).at(0)->kind, InputScript::Kind::BackKey);
    EXPECT_EQ(script->LinesOf(8).at(0)->kind, InputScript::Kind::ScreenSize);
    EXPECT_EQ(script->LinesOf(8).at(0)->width, 1080);
    EXPECT_EQ(script->LinesOf(8).at(0)->height, 2400);
    EXPECT_EQ(script->LinesOf(9).at(0)->kind, InputScript::Kind::Layout);
    EXPECT_EQ(script->LinesOf(9).at(0)->path, "layout.json");
}

}  // namespace
