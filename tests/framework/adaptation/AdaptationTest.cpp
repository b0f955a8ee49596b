/*
 * Checks the components that fit canvases and cameras to the screen's shape, together with the
 * anchor presets, the arc collider and the figure's fallback to a loop. The screen-dependent tests
 * describe a scene as JSON and load it through ScreenRun at a chosen size, so the adapters act as
 * they would in a real scene load, and the tests then read the values left on the scaler, canvas
 * or camera. Tests that change the size during a run need a step before the adapters have reacted.
 * The remaining tests call a classifier directly or build their objects in code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Figure.h"
#include "engine/core/Screen.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkTypes.h"
#include "framework/adaptation/ArcEdgeCollider2D.h"
#include "framework/adaptation/CanvasScalerAdapter.h"
#include "framework/adaptation/OrthographicCameraAdapter.h"
#include "framework/adaptation/RectTransformExtend.h"
#include "framework/adaptation/SkeletonStateToLoop.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using TOOLS::ScreenRatioType;

// A headless run on a screen of that size, with one scene made of the given objects.
class ScreenRun {
public:
    // The order matters: the size is set before the scene loads because the adapters act on it
    // while loading, and the framework types are registered before the JSON names them. The
    // objects are pasted between the array's brackets, so several must be separated by commas. A
    // constructor cannot use ASSERT macros, so a failed load is recorded without stopping the
    // test.
    ScreenRun(int width, int height, const std::string& objects) {
        Engine::Screen::SetSize(width, height);
        rt_ = std::make_unique<Testing::TestRuntime>();
        TOOLS::RegisterFrameworkTypes();
        rt_->AddScene("S", "{\"objects\": [" + objects + "]}");
        EXPECT_TRUE(rt_->runtime().scenes().LoadSceneNow("S"));
    }
    // The screen size is static and would leak into later tests, so the design size is restored.
    // The runtime is destroyed first, so that no loaded scene is left to see that change.
    ~ScreenRun() {
        rt_.reset();
        Engine::Screen::SetSize(Engine::Screen::kDesignWidth, Engine::Screen::kDesignHeight);
    }
    void Step() { rt_->Step(); }
    template <class T>
    Engine::Handle<T> Get(const std::string& name) {
        // The lookup result is used straight away, so the name has to belong to an object in the
        // scene.
        return GameObject::Find(name)->GetComponent<T>();
    }

private:
    // Held by pointer so that the size can be set before the runtime exists and restored after it
    // has been destroyed.
    std::unique_ptr<Testing::TestRuntime> rt_;
};

TEST(Adaptation, ScreenRatiosFallIntoTheirClassesWithEachBoundInTheUpperOne) {
    struct Case {
        float width, height;
        ScreenRatioType type;
    };
    // The class depends on width divided by height: 720 / 1280 and 1080 / 1920 are both 0.5625,
    // 1080 / 2340 is about 0.46 and still counts as 18:9, and 1200 / 1920 is 0.625. A landscape
    // screen, at about 1.78, lands in the 4:3 class with the widest ratios.
    for (const Case& c : {Case{1080, 1920, ScreenRatioType::screen_16_9},
                          Case{720, 1280, ScreenRatioType::screen_16_9},
                          Case{1080, 2160, ScreenRatioType::screen_18_9},
                          Case{1080, 2340, ScreenRatioType::screen_18_9},
                          Case{1200, 1920, ScreenRatioType::screen_16_10},
                          Case{1536, 2048, ScreenRatioType::screen_4_3},
                          Case{1920, 1080, ScreenRatioType::screen_4_3}}) {
        EXPECT_EQ(TOOLS::CanvasScalerAdapter::Classify(c.width, c.height), c.type)
            << c.width << " x " << c.height;
    }
}

// Both arguments are raw JSON. The first must hold at least one member and no trailing comma,
// because it is placed between a comma and a closing brace; the second must be a whole array.
std::string ScalerCanvas(const std::string& scaler, const std::string& matches) {
    return R"({"name": "Canvas", "components": [{"type": "Engine.Canvas"},
               {"type": "Engine.CanvasScaler", )" +
           scaler + R"(},
               {"type": "TOOLS.CanvasScalerAdapter", "screenMatches": )" +
           matches + "}]}";
}

TEST(Adaptation, TheCanvasScalerTakesTheFirstMatchOfTheScreensClassOnly) {
    // The 18:9 class appears twice with different values, so the result tells whether the first
    // entry (1) or the last (0.7) was taken.
    const std::string matches = R"([{"tp": "screen_16_9", "match": 0.2},
        {"tp": "screen_18_9", "match": 1}, {"tp": "screen_18_9", "match": 0.7}])";
    // The designed match of 0.3 occurs in no entry, so finding it afterwards proves that the
    // adapter left the scaler alone.
    const std::string scaling = R"("matchWidthOrHeight": 0.3)";
    struct Case {
        const char* what;
        int width, height;
        std::string scaler;
        std::string matches;
        float match;
    };
    const std::vector<Case> cases = {
        {"18:9, first of two entries", 1080, 2160, scaling, matches, 1.0f},
        {"16:9", 1080, 1920, scaling, matches, 0.2f},
        {"4:3 without an entry", 1536, 2048, scaling, matches, 0.3f},
        {"constant pixel size", 1080, 2160,
         R"("uiScaleMode": "ConstantPixelSize", "matchWidthOrHeight": 0.3)", matches, 0.3f},
        {"expand", 1080, 2160, R"("screenMatchMode": "Expand", "matchWidthOrHeight": 0.3)", matches,
         0.3f},
        {"no entries", 1080, 2160, scaling, "[]", 0.3f},
    };
    for (const Case& c : cases) {
        // The run lives for one pass of the loop, so each case loads a fresh scene and none
        // inherits a match from the one before.
        ScreenRun run(c.width, c.height, ScalerCanvas(c.scaler, c.matches));
        EXPECT_FLOAT_EQ(run.Get<Engine::CanvasScaler>("Canvas")->matchWidthOrHeight, c.match)
            << c.what;
    }
    // The canvas is laid out with the new match at once: matched on height, 2160 pixels are
    // 1280 units.
    ScreenRun run(1080, 2160, ScalerCanvas(scaling, matches));
    EXPECT_EQ(run.Get<TOOLS::CanvasScalerAdapter>("Canvas")->GetScreenRatioType(),
              ScreenRatioType::screen_18_9);
    EXPECT_NEAR(run.Get<Engine::Canvas>("Canvas")->size().y, 1280.0f, 0.01f);
}

TEST(Adaptation, AChangedScreenAdaptsAgainAsIfTheAdaptersWereNew) {
    const std::string scene =
        ScalerCanvas(R"("matchWidthOrHeight": 0.3)", R"([{"tp": "screen_4_3", "match": 1}])") +
        R"(, {"name": "Cam", "components": [
        {"type": "Engine.Camera", "orthographicSize": 5},
        {"type": "TOOLS.OrthographicCameraAdapter"}]})";
    ScreenRun run(1536, 2048, scene);
    auto scaler = run.Get<Engine::CanvasScaler>("Canvas");
    auto cam = run.Get<Engine::Camera>("Cam");
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
    // The screen's ratio is 0.75, so the size that keeps the design width is 0.5625 * 5 / 0.75 =
    // 3.75, and halfway from 5 to it lies 4.375.
    EXPECT_FLOAT_EQ(cam->orthographicSize, (5.0f + 0.5625f * 5.0f / 0.75f) * 0.5f);

    Engine::Screen::SetSize(1080, 2160);
    run.Step();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.3f) << "no entry for 18:9: as designed";
    // From the designed 5 the rule gives (5 + 5.625) / 2 = 5.3125. Starting from the adapted 4.375
    // it would give about 4.65, so the designed size has to be remembered across changes.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.3125f) << "from the designed size, not the adapted";
    // The scale blends the width and height ratios by logarithm, with weights 0.7 and 0.3 for a
    // match of 0.3. The expression uses the inverse ratios and so yields units directly, here
    // about 695.
    EXPECT_NEAR(
        run.Get<Engine::Canvas>("Canvas")->size().x,
        std::exp2(std::log2(720.0f / 1080.0f) * 0.7f + std::log2(1280.0f / 2160.0f) * 0.3f) *
            1080.0f,
        0.05f)
        << "the canvas is laid out again in the same frame";
}

TEST(Adaptation, OrthographicCamerasMoveHalfwayTowardsTheDesignWidth) {
    const std::string camera = R"({"name": "Cam", "components": [
        {"type": "Engine.Camera", "orthographicSize": 5, "orthographic": ORTHO},
        {"type": "TOOLS.OrthographicCameraAdapter"}]})";
    // Fills the ORTHO placeholder in a copy of the scene text, as the JSON literal true or false.
    auto with = [&](const char* ortho) {
        std::string s = camera;
        s.replace(s.find("ORTHO"), 5, ortho);
        return s;
    };
    {
        // Each run has a block of its own, so its runtime is gone and the screen restored before
        // the next one sets a size.
        ScreenRun run(1080, 2160, with("true"));
        auto cam = run.Get<Engine::Camera>("Cam");
        EXPECT_FLOAT_EQ(cam->orthographicSize, 5.3125f);
        // Asked again, the rule applies to the adapted size.
        run.Get<TOOLS::OrthographicCameraAdapter>("Cam")->Adapt();
        // An explicit call compounds, unlike a change of screen: the second pass takes 5.3125 as
        // its base and goes halfway towards 5.9766, giving about 5.6445.
        EXPECT_FLOAT_EQ(cam->orthographicSize, (5.3125f + 0.5625f * 5.3125f / 0.5f) * 0.5f);
    }
    {
        ScreenRun run(720, 1280, with("true"));
        // At the design ratio both halves of the average are equal, (5 + 5) / 2, so the camera
        // keeps its size.
        EXPECT_FLOAT_EQ(run.Get<Engine::Camera>("Cam")->orthographicSize, 5.0f);
    }
    {
        ScreenRun run(1080, 2160, with("false"));
        EXPECT_FLOAT_EQ(run.Get<Engine::Camera>("Cam")->orthographicSize, 5.0f)
            << "a perspective camera is left alone";
    }
}

TEST(Adaptation, ATurningCanvasIsMatchedForItsScreenTurnedUpright) {
    // The game's table: phones match their width, tablets their height.
    const std::string matches = R"([{"tp": "screen_16_9", "match": 0},
        {"tp": "screen_18_9", "match": 0}, {"tp": "screen_16_10", "match": 1},
        {"tp": "screen_4_3", "match": 1}])";
    struct Case {
        int width, height;
        bool turns;
        ScreenRatioType type;
        Vector2 canvas;
    };
    // Turned upright, 2400 x 1080 has the ratio 0.45 and matches its short side: the scale is 1080
    // / 720 = 1.5 and the canvas 1600 x 720. 2048 x 1536 has the ratio 0.75 and matches its long
    // side: the scale is 2048 / 1280 = 1.6 and the canvas 1280 x 960. In the last case the height
    // of 1080 stands for 1280 units, so the width becomes 2400 / 0.84375.
    const Case cases[] = {
        {1080, 2400, true, ScreenRatioType::screen_18_9, {720, 1600}},
        {2400, 1080, true, ScreenRatioType::screen_18_9, {1600, 720}},
        {2048, 1536, true, ScreenRatioType::screen_4_3, {1280, 960}},
        {1280, 800, true, ScreenRatioType::screen_16_10, {1280, 800}},
        // Not turning, a landscape screen is 4:3 and its 1280 units of height stand across it.
        {2400, 1080, false, ScreenRatioType::screen_4_3, {2844.4444f, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.turns ? " turning" : ""));
        ScreenRun run(c.width, c.height,
                      ScalerCanvas(std::string(R"("matchWidthOrHeight": 0, "turnsWithScreen": )") +
                                       (c.turns ? "true" : "false"),
                                   matches));
        // The class is checked apart from the canvas because two classes can share a match and
        // would then give the same size.
        EXPECT_EQ(run.Get<TOOLS::CanvasScalerAdapter>("Canvas")->GetScreenRatioType(), c.type);
        EXPECT_NEAR(run.Get<Engine::Canvas>("Canvas")->size().x, c.canvas.x, 0.05f);
        EXPECT_NEAR(run.Get<Engine::Canvas>("Canvas")->size().y, c.canvas.y, 0.05f);
    }
}

TEST(Adaptation, ALandscapeCameraKeepsItsDesignWholeAndATallScreenGetsThePortraitRule) {
    const std::string camera = R"({"name": "Cam", "components": [
        {"type": "Engine.Camera", "orthographicSize": 8.58},
        {"type": "TOOLS.OrthographicCameraAdapter", "designWidth": 468, "designHeight": 1280,
         "landscapeSize": 4}]})";
    // With a design ratio of 468 / 1280 the size that keeps the design width is 5.577, and halfway
    // to it from 8.58 lies 7.0785.
    const float portrait = (8.58f + (468.0f / 1280.0f) * 8.58f / (720.0f / 1280.0f)) * 0.5f;
    struct Case {
        int width, height;
        float size;
    };
    // On the 4:3 screen the size grows to about 5.333, which keeps the visible half width at 5.333
    // * 4 / 3 = 7.111, the same as 4 * 16 / 9 in the design. Wider screens keep the height and
    // simply show more at the sides.
    const Case cases[] = {
        {1280, 720, 4.0f},                                    // the design itself
        {2400, 1080, 4.0f},                                   // wider: its height
        {2048, 1536, 4.0f * (16.0f / 9.0f) / (4.0f / 3.0f)},  // narrower: its width
        {720, 1280, portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ScreenRun run(c.width, c.height, camera);
        EXPECT_NEAR(run.Get<Engine::Camera>("Cam")->orthographicSize, c.size, 1e-4f);
    }
    // Turned and turned back: each from its own designed size.
    ScreenRun run(720, 1280, camera);
    auto cam = run.Get<Engine::Camera>("Cam");
    Engine::Screen::SetSize(2048, 1536);
    run.Step();
    EXPECT_NEAR(cam->orthographicSize, 4.0f * (16.0f / 9.0f) / (4.0f / 3.0f), 1e-4f);
    Engine::Screen::SetSize(720, 1280);
    run.Step();
    // Coming back must give the portrait size again exactly, with nothing carried over from the
    // landscape size in between.
    EXPECT_FLOAT_EQ(cam->orthographicSize, portrait);
}

TEST(Adaptation, AnchorAndPivotPresetsSetOnlyAnchorsAndPivot) {
    Testing::TestRuntime rt;
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto o = GameObject::Create("Rect");
    o->transform().SetParent(&canvas->transform(), false);
    auto rt2 = o->AddComponent<Engine::RectTransform>();
    // Size and position get values that no preset would produce, so a preset that touched them
    // would show up in the checks inside the loop.
    rt2->SetSizeDelta({40, 30});
    rt2->SetAnchoredPosition({5, 6});
    using Anchors = TOOLS::RectTransformExtend::AnchorsType;
    using Pivot = TOOLS::RectTransformExtend::PivotType;
    struct AnchorCase {
        Anchors tp;
        Vector2 min, max;
    };
    // Anchors are fractions of the parent with y pointing up, so the top is 1. A point preset has
    // equal minimum and maximum; a stretching one spans 0 to 1 along its axis. The full stretch
    // comes last because the checks after the loop build on it.
    for (const AnchorCase& c : {AnchorCase{Anchors::left_top, {0, 1}, {0, 1}},
                                AnchorCase{Anchors::left_stretch, {0, 0}, {0, 1}},
                                AnchorCase{Anchors::center_bottom, {0.5f, 0}, {0.5f, 0}},
                                AnchorCase{Anchors::right_middle, {1, 0.5f}, {1, 0.5f}},
                                AnchorCase{Anchors::right_stretch, {1, 0}, {1, 1}},
                                AnchorCase{Anchors::stretch_middle, {0, 0.5f}, {1, 0.5f}},
                                AnchorCase{Anchors::stretch_stretch, {0, 0}, {1, 1}}}) {
        TOOLS::RectTransformExtend::SetAnchors(*rt2, c.tp);
        EXPECT_EQ(rt2->anchorMin(), c.min) << static_cast<int>(c.tp);
        EXPECT_EQ(rt2->anchorMax(), c.max) << static_cast<int>(c.tp);
        EXPECT_EQ(rt2->sizeDelta(), (Vector2{40, 30}));
        EXPECT_EQ(rt2->anchoredPosition(), (Vector2{5, 6}));
    }
    // A value outside the cases above is cast in, and the maximum from the last preset is expected
    // to stay.
    TOOLS::RectTransformExtend::SetAnchors(*rt2, static_cast<Anchors>(16));
    EXPECT_EQ(rt2->anchorMax(), (Vector2{1, 1}));

    // Spanning the parent at the anchored origin keeps the size offsets.
    TOOLS::RectTransformExtend::SetAnchoredPosition(*rt2, 0, 0);
    // With the anchors spanning the parent, the size delta is added to the parent's size and not
    // used as the size: 720 + 40 = 760 wide and 1280 + 30 = 1310 high.
    EXPECT_EQ(rt2->rect().width, 720.0f + 40.0f);
    EXPECT_EQ(rt2->rect().height, 1280.0f + 30.0f);

    for (const auto& [tp, pivot] :
         std::vector<std::pair<Pivot, Vector2>>{{Pivot::left_top, {0, 1}},
                                                {Pivot::center, {0.5f, 0.5f}},
                                                {Pivot::center_bottom, {0.5f, 0}},
                                                {Pivot::right_center, {1, 0.5f}}}) {
        TOOLS::RectTransformExtend::SetPivot(*rt2, tp);
        EXPECT_EQ(rt2->pivot(), pivot);
    }
    // An invalid value must leave the pivot at the loop's last preset, right_center.
    TOOLS::RectTransformExtend::SetPivot(*rt2, static_cast<Pivot>(-1));
    EXPECT_EQ(rt2->pivot(), (Vector2{1, 0.5f}));
}

TEST(Adaptation, ArcCollidersGetThePointsOfTheirArc) {
    Testing::TestRuntime rt;
    auto o = GameObject::Create("Arc");
    auto edge = o->AddComponent<Engine::EdgeCollider2D>();
    auto arc = o->AddComponent<TOOLS::ArcEdgeCollider2D>();
    struct Case {
        Vector2 centre;
        float radius, start, range;
        int precision;
        std::vector<Vector2> points;
    };
    // A precision of n gives n + 1 points, spaced range / n degrees apart from the start angle. In
    // the second case -180 degrees in 2 steps visits 90, 0 and -90 degrees around (2, 1), so a
    // negative range runs clockwise. A precision of zero or below must not divide by zero and
    // leaves just the starting point.
    const std::vector<Case> cases = {
        {{0, 0}, 1, 0, 90, 2, {{1, 0}, {0.70710678f, 0.70710678f}, {0, 1}}},
        {{2, 1}, 2, 90, -180, 2, {{2, 3}, {4, 1}, {2, -1}}},
        {{0, 0}, 1, 45, 90, 0, {{0.70710678f, 0.70710678f}}},
        {{0, 0}, 1, 0, 1, -3, {{1, 0}}},
    };
    for (const Case& c : cases) {
        arc->centerPoint = c.centre;
        arc->radius = c.radius;
        arc->startAngle = c.start;
        arc->angleRange = c.range;
        arc->precision = c.precision;
        // The settings are plain fields, so the collider's points are rebuilt by this call. The
        // same two components serve all cases, which also shows that old points are replaced and
        // not added to.
        arc->DrawCollider();
        // The loop indexes the collider's points by the expected count, so a different count has
        // to end the test first.
        ASSERT_EQ(edge->points().size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(edge->points()[i].x, c.points[i].x, 1e-5f) << i;
            EXPECT_NEAR(edge->points()[i].y, c.points[i].y, 1e-5f) << i;
        }
    }
}

TEST(Adaptation, AFigureFallsBackToItsLoopUnlessItStartsLooping) {
    for (const bool startingLoop : {false, true}) {
        Testing::TestRuntime rt;
        TOOLS::RegisterFrameworkTypes();
        auto frame = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(2, 2),
                                            Engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
        auto o = GameObject::Create("Figure");
        // The object stays inactive while it is put together, so that the animations, the starting
        // choice and the loop's name are set before activation starts anything.
        o->SetActive(false);
        o->AddComponent<Engine::Image>();
        auto figure = o->AddComponent<Engine::Figure>();
        figure->animations = {Engine::FigureAnimation{"hello", {frame, frame}, 10},
                              Engine::FigureAnimation{"idle", {frame}, 10}};
        figure->startingAnimation = "hello";
        figure->startingLoop = startingLoop;
        o->AddComponent<TOOLS::SkeletonStateToLoop>()->loopAnimation = "idle";
        o->SetActive(true);
        // Half a second has to be enough for a "hello" that does not loop to end and hand over to
        // "idle".
        rt.StepSeconds(0.5);
        const auto* track = figure->state().GetCurrent(0);
        ASSERT_TRUE(track);
        EXPECT_EQ(track->name, startingLoop ? "hello" : "idle");
        // The track loops in both cases: either "hello" was started that way and never gives way,
        // or the fallback started "idle" as a loop.
        EXPECT_TRUE(track->loop);
    }
}

}  // namespace
