/*
 * Feeds finger events into the engine's input service, steps the runtime frame by frame, and
 * checks which buttons and scroll views respond. The first tests build a canvas in code with the
 * helpers below, touch it through Pointer, and compare the counts kept in ClickLog with what the
 * gesture should have done. Later tests run a whole Host with an input script whose taps name
 * objects, and look at the touches, clicks and log messages that come out. Positions are pixels
 * with y pointing up, (360, 640) being the centre of the screen. A touch has its effect during a
 * step, so expectations come after the step that follows the input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Screen.h"
#include "engine/host/EngineTypes.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputService.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

// Counts the calls a scene connects to it.
class ClickCounter : public Engine::Component {
    ENGINE_COMPONENT(ClickCounter, Engine::Component, "Test.ClickCounter")

public:
    // Static, so a test can read the total without finding the component that the scene JSON
    // created. It also outlives a runtime, so a test has to set it to zero before it counts.
    static int& count() {
        static int n = 0;
        return n;
    }
    void Count() { ++count(); }
    static void Reflect(Engine::TypeBuilder<ClickCounter>& t) {
        // The string is what a scene's "op" field refers to; the onClick entry in the scripted tap
        // test binds to it by this name.
        t.Operation("Count", &ClickCounter::Count);
    }
};
ENGINE_DEFINE_COMPONENT(ClickCounter)

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::RectTransform;
using Engine::Vector2;

// A higher order puts the canvas above the others, for drawing and for touches alike; the tests
// use 0 for the game and 5 or 10 for what covers it.
Handle<GameObject> MakeCanvas(const std::string& name, int order = 0) {
    auto o = GameObject::Create(name);
    auto canvas = o->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = order;
    return o;
}

// A rectangle with an image (a raycast target) centred at the point of the canvas.
Handle<GameObject> Panel(const std::string& name, Engine::Transform& parent, Vector2 centre,
                         Vector2 size) {
    auto o = GameObject::Create(name);
    o->transform().SetParent(&parent, false);
    auto rt = o->AddComponent<RectTransform>();
    // With both anchors on the parent's lower left corner the size is fixed and the position is
    // measured from that corner. A child at (600, 50) in a 720 x 100 panel centred at (360, 1230)
    // therefore lands at (600, 1230), since the panel's corner is at (0, 1180).
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    o->AddComponent<Engine::Image>();
    return o;
}

// The listener keeps the address of this object, so a log must stay in place, neither copied nor
// moved, for as long as its button can still be clicked.
struct ClickLog {
    int clicks = 0;
    void Watch(const Handle<GameObject>& o) {
        o->GetComponent<Engine::Button>()->onClick.AddListener([this] { ++clicks; });
    }
};

// The fixed 200 x 100 size decides which test points hit: a button at (360, 640) spans x 260 to
// 460 and y 590 to 690. The Image that Panel adds is what the touch lands on; the Button on the
// same object turns it into a click.
Handle<GameObject> MakeButton(const std::string& name, Engine::Transform& parent, Vector2 centre,
                              ClickLog& log) {
    auto o = Panel(name, parent, centre, {200, 100});
    o->AddComponent<Engine::Button>();
    log.Watch(o);
    return o;
}

// Plays a single finger, always with id 0, and runs one frame after each event. A Tap therefore
// takes two frames, with the press and the release in separate ones, and the result can be checked
// as soon as a call returns.
class Pointer {
public:
    explicit Pointer(Testing::TestRuntime& rt)
        : rt_(rt), input_(rt.runtime().Service<Engine::InputService>()) {}
    void Down(Vector2 p) {
        Do([&] { input_.FingerDown(0, p); });
    }
    void Move(Vector2 p) {
        Do([&] { input_.FingerMove(0, p); });
    }
    void Up(Vector2 p) {
        Do([&] { input_.FingerUp(0, p); });
    }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }

private:
    template <class F>
    void Do(F f) {
        // The event has to be queued before the step, because the step is what hands it to the UI.
        f();
        rt_.Step();
    }
    Testing::TestRuntime& rt_;
    Engine::InputService& input_;
};

TEST(UIPointer, ButtonsClickOnlyForAPressReleasedOnThem) {
    struct Case {
        const char* what;
        std::function<void(Pointer&)> touch;
        // Runs on the finished button before the first frame; an empty function means the button
        // is left as it was made.
        std::function<void(GameObject&)> prepare;
        int clicks;
    };
    const Vector2 at{360, 640};
    const std::vector<Case> cases = {
        {"a tap", [&](Pointer& p) { p.Tap(at); }, nullptr, 1},
        {"a press that moves out and is released outside",
         [&](Pointer& p) {
             // (360, 900) is well above the button's top edge at y 690, so the release has no
             // button under it.
             p.Down(at);
             p.Move({360, 900});
             p.Up({360, 900});
         },
         nullptr, 0},
        {"a press that moves out and back in is a drag, not a click",
         [&](Pointer& p) {
             // The release at (370, 650) is back on the button, so its position alone would allow
             // a click; having been dragged is what rules it out.
             p.Down(at);
             p.Move({360, 900});
             p.Move({370, 650});
             p.Up({370, 650});
         },
         nullptr, 0},
        {"a press that wobbles within the drag threshold",
         [&](Pointer& p) {
             // The farthest point is 8 across and 6 up, 10 pixels from the press, and the other
             // two are nearer. The finger stays on the button and below the drag threshold
             // throughout.
             p.Down(at);
             p.Move({368, 646});
             p.Move({355, 637});
             p.Up({362, 642});
         },
         nullptr, 1},
        {"a press released past the drag threshold without a move between",
         [&](Pointer& p) {
             // Both points lie within the button's x range of 260 to 460, yet they are 120 pixels
             // apart. The distance must be checked on release too, as no move event came before it
             // to start a drag.
             p.Down({300, 640});
             p.Up({420, 640});
         },
         nullptr, 0},
        {"a tap beside the button",
         [&](Pointer& p) {
             p.Tap({360, 800});
         },
         nullptr, 0},
        {"a tap on a button that is not interactable", [&](Pointer& p) { p.Tap(at); },
         [](GameObject& b) { b.GetComponent<Engine::Button>()->interactable = false; }, 0},
        {"a tap on a disabled button", [&](Pointer& p) { p.Tap(at); },
         [](GameObject& b) { b.GetComponent<Engine::Button>()->SetEnabled(false); }, 0},
        {"a tap on a button whose object is inactive", [&](Pointer& p) { p.Tap(at); },
         [](GameObject& b) { b.SetActive(false); }, 0},
        {"a release on another button",
         [&](Pointer& p) {
             // The finger ends on the second button, which never saw the press, so neither of the
             // two may count a click.
             p.Down(at);
             p.Move({360, 200});
             p.Up({360, 200});
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        // A new runtime for each case keeps a disabled button or a half-finished gesture from
        // affecting the next one.
        Testing::TestRuntime rt;
        auto canvas = MakeCanvas("Canvas");
        ClickLog log;
        ClickLog other;
        auto button = MakeButton("Btn", canvas->transform(), at, log);
        MakeButton("Other", canvas->transform(), {360, 200}, other);
        if (c.prepare) {
            c.prepare(*button);
        }
        Pointer p(rt);
        c.touch(p);
        EXPECT_EQ(log.clicks, c.clicks) << c.what;
        EXPECT_EQ(other.clicks, 0) << c.what;
    }
}

// A swipe that begins on a button which moves along under the finger (a page of a pager that
// game code moves from the raw touches) ends on the same button, and must not click it.
TEST(UIPointer, AButtonThatMovesWithTheFingerIsNotClickedByTheSwipe) {
    Testing::TestRuntime rt;
    auto canvas = MakeCanvas("Canvas");
    ClickLog log;
    auto button = MakeButton("Btn", canvas->transform(), {360, 640}, log);
    auto rect = button->GetComponent<RectTransform>();
    auto input = [&rt]() -> Engine::InputService& {
        return rt.runtime().Service<Engine::InputService>();
    };
    input().FingerDown(0, {360, 640});
    rt.Step();
    EXPECT_TRUE(button->GetComponent<Engine::Button>()->isPressed());
    for (int i = 1; i <= 30; ++i) {
        // Thirty steps of about 16.7 pixels to the left, from x 360 to x -140, which is past the
        // left edge of the screen.
        const float x = 360.0f - 500.0f * static_cast<float>(i) / 30.0f;
        // The button moves to the finger's new position before the move event is sent, so the
        // finger is at its centre in every frame. Leaving the rectangle can't be what cancels the
        // press here; the distance travelled has to be.
        rect->SetAnchoredPosition({x, 640});
        input().FingerMove(0, {x, 640});
        rt.Step();
    }
    EXPECT_FALSE(button->GetComponent<Engine::Button>()->isPressed())
        << "the press is let go once the finger has gone past the threshold";
    input().FingerUp(0, {-140, 640});
    rt.Step();
    EXPECT_EQ(log.clicks, 0);
}

// The threshold is 8 dp: a physical distance, more screen pixels on a denser screen.
TEST(UIPointer, TheDragThresholdFollowsTheScreensDensity) {
    struct Case {
        float dpi;
        float move;
        int clicks;
    };
    // The density is global to the process, so it is saved here and put back at the end for the
    // tests that follow. The checks in the loop are EXPECTs, which carry on after a failure; an
    // ASSERT would return early and skip the restore.
    const float dpi = Engine::Screen::dpi();
    // The thresholds are 8, 16 and 32 pixels, and each density gets one move below and one above.
    // The same 12 pixels are a drag at 160 dpi and still a tap at 320.
    for (const Case& c : {Case{160, 7, 1}, Case{160, 12, 0}, Case{320, 12, 1}, Case{320, 20, 0},
                          Case{640, 28, 1}, Case{640, 40, 0}}) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.move) + " pixels");
        Engine::Screen::SetDpi(c.dpi);
        // One dp is dpi / 160 pixels, so 8 dp come to dpi / 20: 16 pixels at 320 dpi.
        EXPECT_FLOAT_EQ(Engine::EventSystem::DragThreshold(), c.dpi / 20.0f);
        Testing::TestRuntime rt;
        auto canvas = MakeCanvas("Canvas");
        ClickLog log;
        MakeButton("Btn", canvas->transform(), {360, 640}, log);
        Pointer p(rt);
        p.Down({360, 640});
        p.Move({360 + c.move, 640});
        // The release is back at the point of the press, so the move in between is the one thing
        // that can turn the tap into a drag.
        p.Up({360, 640});
        EXPECT_EQ(log.clicks, c.clicks);
    }
    Engine::Screen::SetDpi(dpi);
}

TEST(UIPointer, PressedAndDisabledButtonsAreTinted) {
    Testing::TestRuntime rt;
    auto canvas = MakeCanvas("Canvas");
    ClickLog log;
    auto button = MakeButton("Btn", canvas->transform(), {360, 640}, log);
    auto image = button->GetComponent<Engine::Image>();
    auto b = button->GetComponent<Engine::Button>();
    Pointer p(rt);
    // One frame without a touch, so that the untouched colour is read from a button that has
    // already been through an update.
    rt.Step();
    EXPECT_EQ(image->drawnColor(), Engine::Color::White());
    p.Down({360, 640});
    EXPECT_EQ(image->drawnColor(), b->pressedColor);
    p.Move({360, 1000});
    EXPECT_EQ(image->drawnColor(), b->normalColor) << "the finger left the button";
    p.Up({360, 1000});
    b->interactable = false;
    // Setting the field sends no pointer event and so runs no frame; this step lets the change
    // reach the image.
    rt.Step();
    EXPECT_EQ(image->drawnColor(), b->disabledColor);
}

TEST(UIPointer, AButtonScaledToNothingTakesNoTouchUntilItGrows) {
    Testing::TestRuntime rt;
    auto canvas = MakeCanvas("Canvas", 0);
    ClickLog log;
    auto button = MakeButton("Btn", canvas->transform(), {360, 640}, log);
    Pointer p(rt);
    // A popup waiting to pop in: shrunk to its centre, where nothing may press it.
    button->transform().SetLocalScale({0, 0, 1});
    p.Tap({360, 640});
    EXPECT_EQ(log.clicks, 0);
    // At 0.7 the button is 140 x 70 around the same centre, so the tap that missed before now
    // hits.
    button->transform().SetLocalScale({0.7f, 0.7f, 1});
    p.Tap({360, 640});
    EXPECT_EQ(log.clicks, 1);
}

TEST(UIPointer, TheTopmostElementTakesTheTouchAndNothingBelowGetsIt) {
    Testing::TestRuntime rt;
    auto back = MakeCanvas("Back", 0);
    auto front = MakeCanvas("Front", 5);
    ClickLog below;
    ClickLog sameCanvasBelow;
    ClickLog top;
    MakeButton("Below", back->transform(), {360, 640}, below);
    // Same place as the back canvas's button but on the front canvas, so the mask is tested both
    // against its own canvas and against a lower one.
    MakeButton("Covered", front->transform(), {360, 640}, sameCanvasBelow);
    Pointer p(rt);

    // The mask panel of the forms: a full-screen image drawn over the button.
    std::string error;
    auto mask = Engine::Template::Parse(
        "_uimaskpanel",
        Testing::Files::Source("content/templates/toolsassets/_uimaskpanel.prefab.json"), error);
    ASSERT_TRUE(mask) << error;
    auto panel = GameObject::Instantiate(mask);
    // Added after the "Covered" button, the panel is drawn later and so lies above it. The order
    // of these two calls is what makes it a cover.
    panel->transform().SetParent(&front->transform(), false);
    panel->SetActive(true);
    ASSERT_TRUE(panel->GetComponent<Engine::Image>());
    EXPECT_TRUE(panel->GetComponent<Engine::Image>()->raycastTarget);
    p.Tap({360, 640});
    // A corner far from the buttons; a tap here must click nothing either.
    p.Tap({20, 20});
    EXPECT_EQ(sameCanvasBelow.clicks, 0);
    EXPECT_EQ(below.clicks, 0);

    // A button drawn after the mask is on top of it.
    MakeButton("Top", front->transform(), {360, 640}, top);
    p.Tap({360, 640});
    EXPECT_EQ(top.clicks, 1);
    EXPECT_EQ(sameCanvasBelow.clicks + below.clicks, 0);

    // The game still sees the raw touch.
    auto& input = rt.runtime().Service<Engine::InputService>();
    // The finger stays down for the next two checks, since a touch that the UI has taken must
    // still be visible to game code.
    input.FingerDown(0, {360, 640});
    rt.Step();
    EXPECT_EQ(Engine::Input::touchCount(), 1);
    EXPECT_TRUE(rt.runtime().Service<Engine::EventSystem>().IsPointerOverUI(0));

    // Without the front canvas the back button gets touches again.
    input.FingerUp(0, {360, 640});
    rt.Step();
    front->SetActive(false);
    p.Tap({360, 640});
    EXPECT_EQ(below.clicks, 1);
}

TEST(UIPointer, ADragScrollsAScrollViewRaisesValueChangedAndLetsTheButtonGo) {
    Testing::TestRuntime rt;
    auto canvas = MakeCanvas("Canvas");
    // A 400 x 400 view at (160, 440) with a content 1000 high anchored to its top.
    auto view = Panel("View", canvas->transform(), {360, 640}, {400, 400});
    auto scroll = view->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    auto contentObject = GameObject::Create("Content");
    contentObject->transform().SetParent(&view->transform(), false);
    auto content = contentObject->AddComponent<RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // The anchors stretch across the view's top edge, so a width delta of 0 gives the view's own
    // 400 pixels. A height of 1000 in a view of 400 leaves 600 pixels to scroll, the number used
    // in the checks below.
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    ClickLog log;
    auto button = MakeButton("Item", content->transform(), {0, 0}, log);
    auto itemRect = button->GetComponent<RectTransform>();
    // MakeButton anchors to the lower left corner; this moves the item to the top centre of the
    // content. At 100 below the top, which is at y 840, its centre is (360, 740), where the press
    // begins.
    itemRect->SetAnchorMin({0.5f, 1});
    itemRect->SetAnchorMax({0.5f, 1});
    itemRect->SetAnchoredPosition({0, -100});
    std::vector<Vector2> values;
    scroll->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v); });
    rt.Step();
    // 1 is the top of the content and 0 the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    // The press starts on the button inside the view and drags upwards by 200 pixels.
    Pointer p(rt);
    p.Down({360, 740});
    // Ten moves of 20 pixels. The first passes the threshold and starts the drag at y 760 without
    // moving the content; the other nine move it by 940 - 760 = 180, which gives nine value
    // changes and a last value of 1 - 180 / 600 = 0.7.
    for (int y = 760; y <= 940; y += 20) {
        p.Move({360, static_cast<float>(y)});
    }
    ASSERT_FALSE(values.empty());
    // The content follows the finger from where the drag began (past the threshold): 180.
    EXPECT_NEAR(content->anchoredPosition().y, 180, 0.5f);
    EXPECT_NEAR(values.back().y, 1.0f - 180.0f / 600.0f, 0.01f);
    EXPECT_EQ(values.size(), 9u) << "once per frame in which the content moved";
    // The item has travelled with the content to y 920 and spans 870 to 970, so the finger is
    // still within its rectangle on release. The click is missing because of the drag, not because
    // the finger is elsewhere.
    p.Up({360, 940});
    EXPECT_EQ(log.clicks, 0) << "the drag took the touch from the button";

    // A released drag glides on for a while and comes to rest inside the content's range.
    const float released = content->anchoredPosition().y;
    rt.StepSeconds(3);
    EXPECT_GE(content->anchoredPosition().y, released);
    EXPECT_LE(content->anchoredPosition().y, 600.01f);
    // Exactly zero is expected, so the glide has to come to a real stop and not just fade towards
    // one.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);

    // Dragged past the top end, it stretches less than the finger and springs back.
    scroll->SetVerticalNormalizedPosition(1.0f);
    rt.Step();
    // Below the item, which spans y 690 to 790, so this press lands on the view and its content,
    // not on the button.
    p.Down({360, 500});
    p.Move({360, 480});
    // Once the drag has begun at y 480, the finger goes 100 pixels further down. Following it one
    // to one would put the content at -100, so a value between -100 and 0 shows the resistance.
    // The finger also leaves the view, whose lower edge is at y 440, and the drag goes on.
    p.Move({360, 380});
    const float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -100.0f);
    p.Up({360, 380});
    rt.StepSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);

    // A plain tap on the item clicks it.
    scroll->SetVerticalNormalizedPosition(1.0f);
    rt.StepSeconds(1);
    // The point comes from the event system rather than from a fixed number, so it follows the
    // item to wherever the content has settled.
    p.Tap(Engine::EventSystem::ScreenCentreOf(*button).value());
    EXPECT_EQ(log.clicks, 1);
}

TEST(UIPointer, ScriptedTapsPressAndReleaseOnTheActiveObjectOfTheName) {
    Engine::RegisterEngineTypes();
    // The scene names this component by its string alone, so the type is touched here, before the
    // scene is loaded.
    ClickCounter::StaticType();
    ClickCounter::count() = 0;
    std::string error;
    Engine::Host::Options options;
    options.headless = true;
    // The last scripted tap is at frame 7, so eight frames are enough for it to be tried and
    // reported.
    options.frameLimit = 8;
    options.script = Engine::InputScript::Parse(
        "{\"frame\": 2, \"tap\": \"Btn\"}\n{\"frame\": 5, \"tap\": \"Cell\"}\n"
        "{\"frame\": 7, \"tap\": \"Nobody\"}\n",
        error);
    ASSERT_TRUE(options.script) << error;
    Engine::Host host(std::move(options));
    // ACTIVE and X are placeholders that the function below fills in. The replacement takes the
    // first match, so no other capital X may come before the one in anchoredPosition.
    const std::string button =
        R"({"name": "Btn", "active": ACTIVE, "components": [
             {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
              "anchoredPosition": [X, 300], "sizeDelta": [120, 100]},
             {"type": "Engine.Image"},
             {"type": "Engine.Button", "onClick": [{"target": "Counter", "type": "Test.ClickCounter", "op": "Count"}]}]})";
    auto variant = [&](const char* active, const char* x) {
        std::string s = button;
        s.replace(s.find("ACTIVE"), 6, active);
        s.replace(s.find("X"), 1, x);
        return s;
    };
    // Two objects are called "Btn": an inactive one at x 100, listed first, and an active one at x
    // 500. A search that ignored the active state would tap the wrong place.
    const std::string scene = R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Engine.Camera"}]},
        {"name": "Counter", "components": [{"type": "Test.ClickCounter"}]},
        {"name": "Cell", "position": [1, 2, 0],
         "components": [{"type": "Engine.SpriteRenderer", "sprite": {"sprite": "Engine/White"}}]},
        {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [)" +
                              variant("false", "100") + ", " + variant("true", "500") + "]}]}";
    host.runtime().scenes().SetSource([&](const std::string&) { return scene; });
    std::vector<std::string> seen;
    // Writes down each touch as frame, phase and position, which shows that a scripted tap begins
    // in its own frame and ends in the next.
    host.SetAfterFrame([&](std::uint64_t frame) {
        for (const Engine::Touch& t : Engine::Input::touches()) {
            seen.push_back(std::to_string(frame) + ":" +
                           Engine::EnumNames<Engine::TouchPhase>::names[static_cast<int>(t.phase)] +
                           "@" + std::to_string(static_cast<int>(t.position.x)) + "," +
                           std::to_string(static_cast<int>(t.position.y)));
        }
    });
    Testing::LogCapture logs;
    host.Run("Taps");
    // The active button's centre (500, 300); the cell's centre at world (1, 2) is 100 pixels
    // per unit from the screen's centre.
    EXPECT_EQ(seen, (std::vector<std::string>{"2:Began@500,300", "3:Ended@500,300",
                                              "5:Began@460,840", "6:Ended@460,840"}));
    // The tap on the cell lands on a sprite in the world and not on a button, so it adds nothing
    // to the count.
    EXPECT_EQ(ClickCounter::count(), 1);
    // A name that isn't there gives a warning, while a hidden or ambiguous one is logged as an
    // error, as the last test checks.
    EXPECT_TRUE(logs.Contains(
        Engine::LogLevel::Warning,
        "Input script, frame 7: nothing to tap: no active object named 'Nobody' on the screen"));
}

}  // namespace

namespace {

// A screen under an advert card: the game's canvas holds a banner with a "Close" button, two
// forms that each have a "CloseBtn" and a button; the card, an overlay drawn above, covers the
// top of the screen (the banner, that button and a sprite in the world) and has a "Close" of
// its own. Made in the current run.
struct TapScene {
    // The buttons' listeners hold the addresses of the ClickLog members, so a scene must stay
    // where it was built.
    TapScene() {
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Engine::Camera>();
        auto game = MakeCanvas("Game");
        auto banner = Panel("Banner", game->transform(), {360, 1230}, {720, 100});
        MakeButton("Close", banner->transform(), {600, 50}, bannerClose);
        auto form = Panel("Form", game->transform(), {200, 700}, {300, 300});
        // The extra level puts CloseBtn two steps below Form, so that "Form/CloseBtn" tests a path
        // that leaves out a parent.
        auto frame = Panel("Frame", form->transform(), {150, 150}, {300, 300});
        MakeButton("CloseBtn", frame->transform(), {150, 250}, formClose);
        auto shop = Panel("Shop", game->transform(), {540, 700}, {300, 300});
        MakeButton("CloseBtn", shop->transform(), {150, 250}, shopClose);
        MakeButton("Covered", game->transform(), {100, 1100}, coveredClicks);
        cell = GameObject::Create("Cell");
        // With 100 pixels per unit this is (360, 1040) on the screen, under the card's sheet,
        // which covers y 960 to 1280.
        cell->transform().SetPosition({0, 4, 0});
        cell->AddComponent<Engine::SpriteRenderer>()->SetSprite(Engine::BuiltinSprites::White());
        card = MakeCanvas("Card", 10);
        Panel("Sheet", card->transform(), {360, 1120}, {720, 320});
        MakeButton("Close", card->transform(), {620, 1220}, cardClose);
    }

    static Engine::TapTarget Find(const std::string& name) {
        return Engine::Runtime::Current().Service<Engine::EventSystem>().FindTapTarget(name);
    }

    ClickLog bannerClose;
    ClickLog formClose;
    ClickLog shopClose;
    ClickLog coveredClicks;
    ClickLog cardClose;
    Handle<GameObject> cell;
    Handle<GameObject> card;
};

}  // namespace

TEST(UIPointer, ATapByNameGoesToTheOneObjectOfThatNameThatWouldReceiveTheTouch) {
    using Problem = Engine::TapTarget::Problem;
    struct Case {
        const char* name;
        Problem problem;
        Vector2 at;
        const char* mention;
    };
    // A plain name counts the objects a touch can reach: "Close" exists twice but one is covered,
    // so it is clear, while both "CloseBtn" can be reached and so it is ambiguous. A path names
    // ancestors in order and may skip levels. "Shop/Form/CloseBtn" fails because Form isn't inside
    // Shop, and the empty part in "Form//CloseBtn" matches nothing.
    const std::vector<Case> cases = {
        {"Close", Problem::None, {620, 1220}, ""},
        {"Banner/Close", Problem::Hidden, {}, "reaches 'Card/Close' instead"},
        {"Form/CloseBtn", Problem::None, {200, 800}, ""},
        {"Game/Shop/CloseBtn", Problem::None, {540, 800}, ""},
        {"CloseBtn", Problem::Ambiguous, {}, "(Game/Form/Frame/CloseBtn, Game/Shop/CloseBtn)"},
        {"Covered", Problem::Hidden, {}, "reaches 'Card/Sheet' instead"},
        {"Cell", Problem::Hidden, {}, "reaches 'Card/Sheet' instead"},
        {"Shop/Form/CloseBtn", Problem::Missing, {}, "no active object named"},
        {"Nobody", Problem::Missing, {}, "no active object named 'Nobody'"},
        {"Form//CloseBtn", Problem::Missing, {}, "no active object named"},
    };
    Testing::TestRuntime rt;
    TapScene scene;
    rt.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::TapTarget target = scene.Find(c.name);
        EXPECT_EQ(target.problem, c.problem) << target.description;
        // The object is set exactly when there is no problem, so a caller may test either one.
        EXPECT_EQ(static_cast<bool>(target.object), c.problem == Problem::None);
        if (c.problem == Problem::None) {
            EXPECT_EQ(target.position, c.at);
            EXPECT_TRUE(target.description.empty());
        } else {
            EXPECT_NE(target.description.find(c.mention), std::string::npos) << target.description;
        }
    }
    // Once the card is gone, the banner's button is the one, and the world's cell is reached.
    scene.card->SetActive(false);
    rt.Step();
    // The banner's corner (0, 1180) plus the button's (600, 50). While the card was up, its own
    // Close spanned x 520 to 720 and y 1170 to 1270 and took this point.
    EXPECT_EQ(scene.Find("Close").position, (Vector2{600, 1230}));
    const Engine::TapTarget cell = scene.Find("Cell");
    EXPECT_EQ(cell.object, scene.cell);
    EXPECT_EQ(cell.position, (Vector2{360, 1040}));
}

TEST(UIPointer, AScriptedTapOnAHiddenOrAmbiguousNameIsAnErrorAndTapsNothing) {
    Engine::RegisterEngineTypes();
    std::string error;
    Engine::Host::Options options;
    options.headless = true;
    options.frameLimit = 12;
    options.script = Engine::InputScript::Parse(
        "{\"frame\": 2, \"tap\": \"Close\"}\n{\"frame\": 4, \"tap\": \"CloseBtn\"}\n"
        "{\"frame\": 6, \"tap\": \"Covered\"}\n{\"frame\": 8, \"tap\": \"Form/CloseBtn\"}\n",
        error);
    ASSERT_TRUE(options.script) << error;
    Engine::Host host(std::move(options));
    host.runtime().scenes().SetSource([](const std::string&) { return R"({"objects": []})"; });
    // Filled in during the run and kept until after it, so the click counts can still be read. The
    // pointer also keeps the scene at one address for its listeners.
    std::unique_ptr<TapScene> scene;
    std::vector<std::string> seen;
    host.SetAfterFrame([&](std::uint64_t frame) {
        // The loaded scene is empty. The objects are made after frame 1, when the host's runtime
        // is running, in time for the first tap at frame 2.
        if (frame == 1) {
            scene = std::make_unique<TapScene>();
        }
        for (const Engine::Touch& t : Engine::Input::touches()) {
            seen.push_back(std::to_string(frame) + "@" +
                           std::to_string(static_cast<int>(t.position.x)) + "," +
                           std::to_string(static_cast<int>(t.position.y)));
        }
    });
    Testing::LogCapture logs;
    host.Run("Taps");
    ASSERT_TRUE(scene);
    // Frames 4 and 6 are absent: a refused tap sends no touch at all, not even one that misses.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"2@620,1220", "3@620,1220", "8@200,800", "9@200,800"}));
    EXPECT_EQ(scene->cardClose.clicks, 1);
    EXPECT_EQ(scene->bannerClose.clicks, 0) << "the banner's button lies under the card";
    EXPECT_EQ(scene->formClose.clicks, 1);
    EXPECT_EQ(scene->shopClose.clicks, 0);
    const std::vector<std::string> errors = logs.errors();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match at the very start alone, so this checks a prefix and leaves
    // the rest of the message free.
    EXPECT_EQ(errors[0].rfind("Input script, frame 4: nothing to tap: 'CloseBtn' is ambiguous", 0),
              0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("Input script, frame 6: nothing to tap: 'Covered' is hidden", 0), 0u)
        << errors[1];
}
