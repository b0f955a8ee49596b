/*
 * Checks where UI rectangles end up on the screen, for anchors and pivots, layout groups, safe
 * areas, aspect fitters, canvas scaling and landscape layouts. Each test starts a UiRun, which
 * sets the screen size and builds a runtime with one scaled canvas, then hangs rectangles below it
 * with MakeRect. ScreenRect turns a rectangle's world corners into screen pixels and ExpectRect
 * compares them with values worked out by hand. The screen's size and insets are global state:
 * tests change them in the middle of a run and call Step so that components follow, and UiRun puts
 * them back at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LandscapeLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

// A headless run on a screen of the given size with one canvas scaled from 720 x 1280.
class UiRun {
public:
    UiRun(int width, int height, float match = 0.0f,
          Engine::Canvas::RenderMode mode = Engine::Canvas::RenderMode::ScreenSpaceOverlay) {
        // The size is set before the runtime exists, so the canvas and its scaler meet the right
        // screen from their first moment.
        Engine::Screen::SetSize(width, height);
        rt_ = std::make_unique<Testing::TestRuntime>();
        if (mode == Engine::Canvas::RenderMode::ScreenSpaceCamera) {
            auto cam = GameObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            // Ten units in front of the origin; with the plane distance of 10 below, the canvas
            // lies at z = 0.
            cam->transform().SetPosition({0, 0, -10});
            camera_ = cam->AddComponent<Engine::Camera>();
        }
        canvasObject_ = GameObject::Create("Canvas");
        canvas_ = canvasObject_->AddComponent<Engine::Canvas>();
        canvas_->renderMode = mode;
        // In overlay mode no camera was made and this handle is empty.
        canvas_->worldCamera = camera_;
        canvas_->planeDistance = 10.0f;
        // The match is set last, when the canvas already has its mode and camera.
        canvasObject_->AddComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(match);
    }
    ~UiRun() {
        // The runtime goes first, so none of its objects sees the screen change back. Insets are
        // cleared here because the constructor sets only the size, and a later test would
        // otherwise inherit them.
        rt_.reset();
        Engine::Screen::SetSize(Engine::Screen::kDesignWidth, Engine::Screen::kDesignHeight);
        Engine::Screen::SetSafeAreaInsets({});
    }

    Testing::TestRuntime& rt() { return *rt_; }
    Engine::Canvas& canvas() { return *canvas_; }
    Engine::Transform& root() { return canvasObject_->transform(); }

private:
    std::unique_ptr<Testing::TestRuntime> rt_;
    Handle<Engine::Camera> camera_;
    Handle<GameObject> canvasObject_;
    Handle<Engine::Canvas> canvas_;
};

// Members left out of a braced list take these defaults, so {} for the whole struct is a centred
// rectangle of 100 x 100. A {} written in a member's place gives a zero vector instead: {{}, {},
// ...} anchors at the parent's bottom-left, not at its centre.
struct RectValues {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
};

Handle<RectTransform> MakeRect(const std::string& name, Engine::Transform& parent,
                               const RectValues& s) {
    auto o = GameObject::Create(name);
    // With false the world place is not kept; the values set below decide where the rectangle lies
    // in its parent.
    o->transform().SetParent(&parent, false);
    auto rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin(s.anchorMin);
    rt->SetAnchorMax(s.anchorMax);
    rt->SetPivot(s.pivot);
    rt->SetAnchoredPosition(s.anchoredPosition);
    rt->SetSizeDelta(s.sizeDelta);
    return rt;
}

// The rectangle's corners on the screen, as a rectangle in screen pixels.
Rect ScreenRect(const RectTransform& rt, const Engine::Canvas& canvas) {
    // Corner 0 is the bottom-left and corner 2 the top-right. Two opposite corners are enough
    // because the rectangles here are not rotated.
    const auto corners = rt.GetWorldCorners();
    const Vector2 lo = canvas.WorldToScreenPoint(corners[0]);
    const Vector2 hi = canvas.WorldToScreenPoint(corners[2]);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ExpectRect(const Rect& actual, const Rect& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

TEST(UILayout, AnchorsPivotsAndInsetsGiveTheirRectanglesUnderTheScaler) {
    struct Screen {
        int width, height;
        float match;
        Vector2 canvasSize;  // in canvas units
    };
    // Match 0 scales by width and match 1 by height. 1080 x 2160 gives 1080 / 720 = 1.5 and a
    // canvas of 720 x 1440, or 2160 / 1280 = 1.6875 and a canvas of 640 x 1280.
    const std::vector<Screen> screens = {
        {720, 1280, 0.0f, {720, 1280}},  {1080, 2160, 0.0f, {720, 1440}},
        {1536, 2048, 0.0f, {720, 960}},  {1080, 2160, 1.0f, {640, 1280}},
        {1536, 2048, 1.0f, {960, 1280}},
    };
    // Each case: the rectangle's values and its expected place in canvas units from the
    // canvas's bottom-left, for a canvas of W x H units.
    struct Case {
        // Serves as the object's name and in the failure message.
        const char* what;
        RectValues values;
        std::function<Rect(float W, float H)> expected;
    };
    // The size is the anchors' span plus sizeDelta, and the pivot lies at its own fraction of that
    // span plus anchoredPosition. Across the bottom of a 720 wide canvas: width 720 - 20 = 700,
    // pivot at 360, left edge at 360 - 350 = 10.
    const std::vector<Case> cases = {
        {"centred point anchor, centred pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}},
         [](float W, float H) { return Rect(W / 2 + 10 - 50, H / 2 + 20 - 25, 100, 50); }},
        {"top-left anchor and pivot",
         {{0, 1}, {0, 1}, {0, 1}, {15, -25}, {200, 80}},
         [](float, float H) { return Rect(15, H - 25 - 80, 200, 80); }},
        {"right-middle anchor, right pivot",
         {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {60, 60}},
         [](float W, float H) { return Rect(W - 5 - 60, H / 2 - 30, 60, 60); }},
        {"stretched across the bottom, bottom pivot",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-20, 150}},
         [](float W, float) { return Rect(10, 100, W - 20, 150); }},
        {"stretched both ways with a pivot off centre",
         {{0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0}},
         [](float W, float H) { return Rect(0, 0, W, H); }},
        {"stretched with a pivot off centre and a size change",
         {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {-100, -200}},
         [](float W, float H) { return Rect(0, 0, W - 100, H - 200); }},
    };
    for (const Screen& screen : screens) {
        UiRun run(screen.width, screen.height, screen.match);
        // Pixels per canvas unit. Width alone suffices, as both axes share one scale.
        const float sf = static_cast<float>(screen.width) / screen.canvasSize.x;
        EXPECT_NEAR(run.canvas().size().x, screen.canvasSize.x, 0.01f);
        EXPECT_NEAR(run.canvas().size().y, screen.canvasSize.y, 0.01f);
        EXPECT_NEAR(run.canvas().scaleFactor(), sf, 1e-4f);
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + " on " + std::to_string(screen.width) +
                                     "x" + std::to_string(screen.height) + " match " +
                                     std::to_string(screen.match);
            // Rectangles of earlier cases stay on the canvas; without a layout group, siblings do
            // not move each other.
            auto rt = MakeRect(c.what, run.root(), c.values);
            const Rect e = c.expected(screen.canvasSize.x, screen.canvasSize.y);
            // On 1080 x 2160 at match 0 the centred case is (320, 715, 100, 50) in units and (480,
            // 1072.5, 150, 75) in pixels.
            ExpectRect(ScreenRect(*rt, run.canvas()),
                       Rect(e.x * sf, e.y * sf, e.width * sf, e.height * sf), 0.05f, what);
            // The transform's position is the pivot's.
            const Vector2 pivotOnScreen{(e.x + e.width * c.values.pivot.x) * sf,
                                        (e.y + e.height * c.values.pivot.y) * sf};
            // On an overlay canvas world units are screen pixels, so the position is compared
            // without any conversion.
            const Vector3 p = rt->transform().position();
            EXPECT_NEAR(p.x, pivotOnScreen.x, 0.05f) << what;
            EXPECT_NEAR(p.y, pivotOnScreen.y, 0.05f) << what;
        }
    }
}

TEST(UILayout, InsetsMoveTheCornersAndKeepTheOthers) {
    UiRun run(720, 1280);
    auto panel = MakeRect("panel", run.root(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    // The offsets are the distances of the lower-left and upper-right corners from their anchors.
    // The panel now runs from (10, 20) to (690, 1240), which is 680 x 1220.
    panel->SetOffsetMin({10, 20});
    panel->SetOffsetMax({-30, -40});
    ExpectRect(ScreenRect(*panel, run.canvas()), Rect(10, 20, 720 - 40, 1280 - 60), 0.01f, "panel");
    EXPECT_EQ(panel->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(panel->offsetMax(), (Vector2{-30, -40}));

    // A child of the inset panel: its anchors span the panel, not the canvas.
    auto child =
        MakeRect("child", panel->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-8, 50}});
    // The child is 680 - 8 = 672 wide and centred in the panel, so it starts at 10 + 4 = 14. Its
    // top hangs 5 below the panel's at 1240.
    ExpectRect(ScreenRect(*child, run.canvas()), Rect(14, 1240 - 5 - 50, 672, 50), 0.01f, "child");

    // Changing the panel moves the child at once.
    panel->SetOffsetMax({-30, -140});
    // Read without a Step in between: the panel's top is now at 1140 and the child has followed
    // it.
    ExpectRect(ScreenRect(*child, run.canvas()), Rect(14, 1140 - 5 - 50, 672, 50), 0.01f,
               "child after the panel shrank");
}

TEST(UILayout, ACameraCanvasLiesInTheCameraPlaneAtHundredUnitsAWorldUnit) {
    struct Case {
        int width, height;
        float unitsPerCanvasUnit;
    };
    // 12.8 world units over the screen's height; the canvas is 1280 units high at 720 x 1280
    // and 1440 units high at 1080 x 2160 (matched on width).
    for (const Case& c : {Case{720, 1280, 0.01f}, Case{1080, 2160, 12.8f / 1440.0f}}) {
        UiRun run(c.width, c.height, 0.0f, Engine::Canvas::RenderMode::ScreenSpaceCamera);
        auto marker = MakeRect("gps", run.root(),
                               {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {100, -300}, {50, 50}});
        // At 720 x 1280 the marker is at (1, 3.4): 100 units right of the centre and 300 below the
        // top edge at 6.4. At 1080 x 2160 a canvas unit is smaller and it is at about (0.889,
        // 3.733).
        const Vector3 world = marker->transform().position();
        EXPECT_NEAR(world.x, 100 * c.unitsPerCanvasUnit, 1e-4f);
        EXPECT_NEAR(world.y, 6.4f - 300 * c.unitsPerCanvasUnit, 1e-4f);
        EXPECT_NEAR(world.z, 0.0f, 1e-5f);
        // It lines up with the screen position the camera sees there.
        const Vector2 screen = run.canvas().WorldToScreenPoint(world);
        // World units become pixels by height / 12.8: 360 + 100 = 460 on the first screen and 540
        // + 150 = 690 on the second.
        EXPECT_NEAR(screen.x, c.width / 2.0f + 100 * c.unitsPerCanvasUnit * c.height / 12.8f,
                    0.05f);
    }
}

TEST(UILayout, MovingTheTransformMovesTheAnchoredPositionAndReparentingKeepsThePlace) {
    UiRun run(720, 1280);
    auto rt = MakeRect("box", run.root(), {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {50, 50}});
    Vector3 local = rt->transform().localPosition();
    // Written through the transform and not the rectangle; the anchored position must follow by
    // the same (30, -10).
    rt->transform().SetLocalPosition({local.x + 30, local.y - 10, local.z});
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{130, 190}));

    // The target is the first height plus 90, so it ends at 200 + 90 = 290 whatever the move above
    // did. The run steps 0.2 s, past the tween's 0.1 s.
    auto tween = Engine::Tween::LocalMoveY(rt->transform(), local.y + 90, 0.1f);
    run.rt().StepSeconds(0.2);
    EXPECT_NEAR(rt->anchoredPosition().y, 290, 1e-3f);

    // Into a panel on the right half, keeping the world place: the anchored position is now
    // read from the panel's lower-left anchor.
    auto panel = MakeRect("panel", run.root(), {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    const Vector3 before = rt->transform().position();
    // With true the world place is kept and the anchored position is worked out again. The panel
    // begins at x = 360, hence 130 - 360; its bottom is the canvas's, so y stays at 290.
    rt->transform().SetParent(&panel->transform(), true);
    EXPECT_NEAR(rt->transform().position().x, before.x, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().x, 130 - 360, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 290, 1e-3f);
}

TEST(UILayout, LayoutGroupsStackChildrenBySpacingPaddingAndAlignment) {
    UiRun run(720, 1280);
    auto list = MakeRect("list", run.root(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 500}});
    auto group = list->gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    // Left, right, top and bottom, as the expected places below show.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    group->childAlignment = Engine::TextAnchor::UpperCenter;
    // The group's fields are plain members, so SetLayout is called once they are written. Children
    // added, hidden, reordered or resized later need no such call here.
    group->SetLayout();
    auto a = MakeRect("a", list->transform(), {{}, {}, {0.5f, 0.5f}, {}, {100, 50}});
    auto b = MakeRect("b", list->transform(), {{}, {}, {0.5f, 0.5f}, {}, {200, 100}});
    // Its pivot is the top-left corner, unlike its siblings', and must make no difference to where
    // the group puts the rectangle.
    auto c = MakeRect("c", list->transform(), {{}, {}, {0, 1}, {}, {60, 20}});
    // Across: centred in the 270 units between the paddings, from x = 10.
    ExpectRect(ScreenRect(*a, run.canvas()), Rect(10 + 85, 500 - 30 - 50, 100, 50), 0.01f, "a");
    // Down from the top: padding 30, "a" with 50 and a gap of 5 put b's top at 85. Another 100 and
    // a gap of 5 put c's top at 190.
    ExpectRect(ScreenRect(*b, run.canvas()), Rect(10 + 35, 500 - 85 - 100, 200, 100), 0.01f, "b");
    ExpectRect(ScreenRect(*c, run.canvas()), Rect(10 + 105, 500 - 190 - 20, 60, 20), 0.01f, "c");

    // A hidden child leaves its place; a reordered one takes its new place.
    a->gameObject().SetActive(false);
    // Without "a", b starts right at the top padding; the gap that followed "a" is gone too.
    ExpectRect(ScreenRect(*b, run.canvas()), Rect(45, 500 - 30 - 100, 200, 100), 0.01f,
               "b without a");
    c->transform().SetAsFirstSibling();
    ExpectRect(ScreenRect(*c, run.canvas()), Rect(115, 500 - 30 - 20, 60, 20), 0.01f, "c first");
    ExpectRect(ScreenRect(*b, run.canvas()), Rect(45, 500 - 55 - 100, 200, 100), 0.01f,
               "b after c");

    // A grown child pushes the next one.
    c->SetSizeDelta({60, 70});
    // c has grown from 20 to 70, so b's top moves from 55 to 30 + 70 + 5 = 105.
    ExpectRect(ScreenRect(*b, run.canvas()), Rect(45, 500 - 105 - 100, 200, 100), 0.01f,
               "b after the grown c");

    // Lower alignment: the run sits on the bottom padding.
    group->childAlignment = Engine::TextAnchor::LowerRight;
    group->SetLayout();
    // b is the last child and so the one on the padding of 40, with c above it. Its right edge
    // keeps 20 from the list's.
    ExpectRect(ScreenRect(*b, run.canvas()), Rect(300 - 20 - 200, 40, 200, 100), 0.01f,
               "b at the bottom right");

    // A horizontal group lines children up from the left, middle aligned.
    auto row = MakeRect("row", run.root(), {{0, 0}, {0, 0}, {0, 0}, {0, 600}, {400, 100}});
    auto hgroup = row->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    hgroup->spacing = 10;
    hgroup->childAlignment = Engine::TextAnchor::MiddleLeft;
    auto x = MakeRect("x", row->transform(), {{}, {}, {0.5f, 0.5f}, {}, {50, 40}});
    auto y = MakeRect("y", row->transform(), {{}, {}, {0.5f, 0.5f}, {}, {70, 60}});
    // Each child is centred by its own height in the row from 600 to 700: 600 + (100 - 40) / 2 =
    // 630 and 600 + (100 - 60) / 2 = 620.
    ExpectRect(ScreenRect(*x, run.canvas()), Rect(0, 630, 50, 40), 0.01f, "x");
    ExpectRect(ScreenRect(*y, run.canvas()), Rect(60, 620, 70, 60), 0.01f, "y");
    // A destroyed child leaves its place at the end of the frame.
    GameObject::Destroy(Handle<GameObject>(&x->gameObject()));
    // Destroy only marks the object, and this step reaches the end of the frame where the group
    // closes the gap.
    run.rt().Step();
    ExpectRect(ScreenRect(*y, run.canvas()), Rect(0, 620, 70, 60), 0.01f, "y without x");
}

TEST(UILayout, AGridGivesItsChildrenEqualCellsRowByRow) {
    UiRun run(720, 1280);
    auto page = MakeRect("page", run.root(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300}});
    auto grid = page->gameObject().AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = 10;
    grid->constraintCount = 3;
    grid->childAlignment = Engine::TextAnchor::UpperCenter;
    grid->padding = {0, 0, 20, 0};
    std::vector<Handle<RectTransform>> cells;
    for (int i = 0; i < 5; ++i) {
        // The children's own 7 x 7 must give way to the cell size.
        cells.push_back(MakeRect("cell" + std::to_string(i), page->transform(),
                                 {{}, {}, {0.5f, 0.5f}, {}, {7, 7}}));
    }
    // Three cells of 100 and two gaps of 10 make a row of 320, centred in 400: from x = 40.
    struct Case {
        int cell;
        Rect screen;
    };
    // The second row begins at 20 + 80 + 10 = 110 from the top. Its two cells keep the columns of
    // a full row, x = 40 and 150, and are not centred by themselves.
    for (const Case& c :
         {Case{0, Rect(40, 300 - 20 - 80, 100, 80)}, Case{2, Rect(260, 300 - 20 - 80, 100, 80)},
          Case{3, Rect(40, 300 - 110 - 80, 100, 80)},
          Case{4, Rect(150, 300 - 110 - 80, 100, 80)}}) {
        ExpectRect(ScreenRect(*cells[static_cast<std::size_t>(c.cell)], run.canvas()), c.screen,
                   0.01f, "cell " + std::to_string(c.cell));
    }
    // A hidden cell gives its place to the next; without a column count as many fit as the
    // width allows.
    cells[0]->gameObject().SetActive(false);
    ExpectRect(ScreenRect(*cells[1], run.canvas()), Rect(40, 200, 100, 80), 0.01f, "cell 1 first");
    // A fixed count wins. Without one, n cells need 100n + 10(n - 1): 400 holds three, and 430
    // exactly four.
    EXPECT_EQ(grid->Columns(400, 12), 3);
    grid->constraintCount = 0;
    EXPECT_EQ(grid->Columns(400, 12), 3);
    EXPECT_EQ(grid->Columns(430, 12), 4);
    // No more columns than there are cells, and at least one even where no cell fits.
    EXPECT_EQ(grid->Columns(430, 2), 2);
    EXPECT_EQ(grid->Columns(50, 12), 1);
    // Cells and gaps of zero leave nothing to divide the width by; the answer is still one column.
    grid->cellSize = {0, 0};
    grid->spacing = 0;
    EXPECT_EQ(grid->Columns(400, 12), 1);
}

TEST(UILayout, ASafeAreaKeepsItsAnchorsInsideWhatTheDeviceLeavesFreeAndFollowsTheScreen) {
    // 1080 x 2400 with 96 pixels covered at the top and 48 at the bottom; 1.5 pixels a unit.
    UiRun run(1080, 2400);
    // Insets are in screen pixels and are not scaled, unlike the rectangles' values.
    Engine::Screen::SetSafeAreaInsets({96, 48, 0, 0});
    auto corner =
        MakeRect("Pause", run.root(), {{0, 1}, {0, 1}, {0.5f, 0.5f}, {80, -80}, {112, 112}});
    auto strip = MakeRect("Strip", run.root(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}});
    // 1080 / 2400 is 0.45, so a widest shape of 0.75 does not narrow anything until the screen is
    // turned.
    corner->gameObject().AddComponent<Engine::SafeArea>()->maxAspect = 0.75f;
    strip->gameObject().AddComponent<Engine::SafeArea>();
    // The centre lies 80 units, or 120 pixels, in from the left and down from 2304, and the side
    // is 112 * 1.5 = 168. That gives x = 120 - 84 = 36 and y = 2184 - 84 = 2100.
    ExpectRect(ScreenRect(*corner, run.canvas()), {36, 2400 - 96 - 204, 168, 168}, 0.01f, "corner");
    ExpectRect(ScreenRect(*strip, run.canvas()), {0, 48, 1080, 150}, 0.01f, "strip");

    // Turned to landscape: the portrait column (3:4 at most) stands in the middle.
    Engine::Screen::SetSafeAreaInsets({});
    Engine::Screen::SetSize(1280, 720);
    run.rt().Step();
    const Rect turned = ScreenRect(*corner, run.canvas());
    // The column is 0.75 * 720 = 540 wide, so it starts at 370.
    const float column = (1280.0f - 0.75f * 720.0f) * 0.5f;
    // 80 to the centre less half the width of 112 leaves 24 units from the column's edge.
    EXPECT_NEAR(turned.x, column + (80 - 56) * run.canvas().scaleFactor(), 0.01f);
    ExpectRect(ScreenRect(*strip, run.canvas()), {0, 0, 1280, 100 * run.canvas().scaleFactor()},
               0.01f, "a strip without a column spans the screen");
}

TEST(UILayout, AnAspectFitterCoversOrFitsItsParentKeepingItsShape) {
    UiRun run(1080, 2400);  // a canvas of 720 x 1600 units
    auto cover = MakeRect("Cover", run.root(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto fit = MakeRect("Fit", run.root(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto coverer = cover->gameObject().AddComponent<Engine::AspectRatioFitter>();
    coverer->aspectRatio = 0.5625f;
    // The ratio is written after AddComponent has already enabled the fitter. Turning it off and
    // on makes it fit again with the new values, and the sizes below are read without a Step.
    coverer->SetEnabled(false);
    coverer->SetEnabled(true);
    auto fitter = fit->gameObject().AddComponent<Engine::AspectRatioFitter>();
    fitter->aspectMode = Engine::AspectRatioFitter::AspectMode::FitInParent;
    fitter->aspectRatio = 0.5625f;
    fitter->SetEnabled(false);
    fitter->SetEnabled(true);
    // Covering takes the larger size: full height 1600 gives a width of 1600 * 0.5625 = 900, over
    // the parent's 720. Fitting takes the full width and a height of 720 / 0.5625 = 1280.
    EXPECT_NEAR(cover->rect().width, 900.0f, 0.01f);
    EXPECT_NEAR(cover->rect().height, 1600.0f, 0.01f);
    EXPECT_NEAR(fit->rect().width, 720.0f, 0.01f);
    EXPECT_NEAR(fit->rect().height, 1280.0f, 0.01f);

    Engine::Screen::SetSize(1280, 720);  // a canvas of 720 x 405 units
    run.rt().Step();
    // Now width leads for covering, 720 / 0.5625 = 1280 high, and height leads for fitting. The
    // sides that lead have changed places.
    EXPECT_NEAR(cover->rect().width, 720.0f, 0.01f) << "it follows the screen";
    EXPECT_NEAR(cover->rect().height, 1280.0f, 0.01f);
    EXPECT_NEAR(fit->rect().width, 405.0f * 0.5625f, 0.01f);
    EXPECT_NEAR(fit->rect().height, 405.0f, 0.01f);
}

TEST(UILayout, AScalerThatTurnsWithTheScreenMatchesTheShortSideOnEitherOrientation) {
    struct Case {
        int width;
        int height;
        float match;
        Engine::CanvasScaler::ScreenMatchMode mode;
        bool turns;
        float scale;
        Vector2 canvas;
    };
    using Mode = Engine::CanvasScaler::ScreenMatchMode;
    // Turning swaps the design to 1280 x 720 on a wide screen: 2400 x 1080 then scales by 1080 /
    // 720 = 1.5, not by 2400 / 720. Expand takes the smaller ratio, so the design always fits: for
    // 2048 x 1536 that is 1.6 from 2048 / 1280, not 2.13 from 1536 / 720.
    const Case cases[] = {
        {1080, 2400, 0, Mode::MatchWidthOrHeight, true, 1.5f, {720, 1600}},
        {2400, 1080, 0, Mode::MatchWidthOrHeight, true, 1.5f, {1600, 720}},
        {2400, 1080, 0, Mode::MatchWidthOrHeight, false, 2400.0f / 720.0f, {720, 324}},
        {1536, 2048, 1, Mode::MatchWidthOrHeight, true, 1.6f, {960, 1280}},
        {2048, 1536, 1, Mode::MatchWidthOrHeight, true, 1.6f, {1280, 960}},
        {2402, 1082, 0, Mode::Expand, true, 1082.0f / 720.0f, {2402.0f / (1082.0f / 720.0f), 720}},
        {2048, 1536, 0, Mode::Expand, true, 1.6f, {1280, 960}},
        {1280, 720, 0, Mode::Expand, false, 720.0f / 1280.0f, {2275.5555f, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.turns ? " turning" : ""));
        UiRun run(c.width, c.height, c.match);
        auto scaler = run.canvas().GetComponent<Engine::CanvasScaler>();
        scaler->screenMatchMode = c.mode;
        scaler->turnsWithScreen = c.turns;
        // The match is the one UiRun already set; it is set again after the mode and the turning,
        // and the scale is read straight afterwards.
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(run.canvas().scaleFactor(), c.scale, 1e-4f);
        const Rect canvas = run.canvas().GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(canvas.width, c.canvas.x, 0.05f);
        EXPECT_NEAR(canvas.height, c.canvas.y, 0.05f);
    }
}

TEST(UILayout, ALandscapeLayoutPlacesItsRectangleOnAWideScreenAndGivesTheDesignBack) {
    UiRun run(720, 1280);
    auto scaler = run.canvas().GetComponent<Engine::CanvasScaler>();
    // With match 0 and turning, both 720 x 1280 and 1280 x 720 scale by 1, so canvas units equal
    // pixels throughout this test.
    scaler->turnsWithScreen = true;
    scaler->SetMatchWidthOrHeight(0.0f);
    // A tool button at the bottom in a 3:4 column, beside the board on its left edge turned.
    auto tool =
        MakeRect("Tool", run.root(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-258, 150}, {144, 96}});
    tool->gameObject().AddComponent<Engine::SafeArea>()->maxAspect = 0.75f;
    // No size is given for landscape, so the button keeps its 144 x 96.
    auto tools = tool->gameObject().AddComponent<Engine::LandscapeLayout>();
    tools->anchorMin = Vector2(0, 0.5f);
    tools->anchorMax = Vector2(0, 0.5f);
    tools->anchoredPosition = Vector2(88, 135);
    // A page of cells that turns from five a row to ten, without a safe area of its own.
    auto page = MakeRect("Page", run.root(),
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {680, 780}});
    auto grid = page->gameObject().AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {112, 112};
    grid->spacing = 22;
    grid->constraintCount = 5;
    for (int i = 0; i < 30; ++i) {
        MakeRect("Cell" + std::to_string(i), page->transform(), {});
    }
    // Ten cells of 96 with nine gaps of 16 make 1104, and three rows with two gaps make 320, just
    // the room for the thirty cells.
    auto turns = page->gameObject().AddComponent<Engine::LandscapeLayout>();
    turns->sizeDelta = Vector2(1104, 320);
    turns->cellSize = Vector2(96, 96);
    turns->spacing = 16;
    turns->constraintCount = 10;
    // A copy hidden while the screen turns follows when it is shown again.
    auto hidden = MakeRect("Hidden", run.root(),
                           {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-258, 150}, {144, 96}});
    auto hiddenTurns = hidden->gameObject().AddComponent<Engine::LandscapeLayout>();
    hiddenTurns->anchorMin = Vector2(0, 0.5f);
    hiddenTurns->anchorMax = Vector2(0, 0.5f);
    hiddenTurns->anchoredPosition = Vector2(88, 135);
    // Hidden while still in portrait, so it takes no part in the step that turns the others.
    hidden->gameObject().SetActive(false);
    run.rt().Step();
    // Kept from before the turn; the way back is compared with these measured places.
    const Rect portrait = ScreenRect(*tool, run.canvas());
    const auto cell = [&page](int i) {
        return page->transform().GetChildRaw(i)->gameObject().GetComponent<RectTransform>();
    };
    const Vector3 lastCell = cell(29)->transform().localPosition();
    ExpectRect(portrait, {360 - 258 - 72, 150 - 48, 144, 96}, 0.01f, "as designed");
    EXPECT_FALSE(tools->applied());

    Engine::Screen::SetSize(1280, 720);
    run.rt().Step();
    EXPECT_TRUE(tools->applied());
    // The safe area's column would start at x = 370. The landscape place is measured from the
    // screen's own edge instead: 88 - 72 = 16.
    ExpectRect(ScreenRect(*tool, run.canvas()), {88 - 72, 360 + 135 - 48, 144, 96}, 0.01f,
               "on the left edge, with no column");
    hidden->gameObject().SetActive(true);
    // Applied on being shown, with no Step after SetActive.
    EXPECT_TRUE(hiddenTurns->applied());
    ExpectRect(ScreenRect(*hidden, run.canvas()), ScreenRect(*tool, run.canvas()), 0.01f,
               "shown again after the turn");
    EXPECT_NEAR(page->rect().width, 1104, 0.01f);
    EXPECT_NEAR(cell(0)->rect().width, 96, 0.01f);
    // Cell 9 shares the first row with cell 0, and cell 10 below starts the next row in the same
    // column.
    EXPECT_NEAR(cell(9)->transform().localPosition().y, cell(0)->transform().localPosition().y,
                0.01f)
        << "ten to a row";
    EXPECT_NEAR(cell(10)->transform().localPosition().x, cell(0)->transform().localPosition().x,
                0.01f);

    Engine::Screen::SetSize(720, 1280);
    run.rt().Step();
    EXPECT_FALSE(tools->applied());
    ExpectRect(ScreenRect(*tool, run.canvas()), portrait, 0.001f, "back as it was");
    // The last cell has five full rows before it, so it returns to its place only if cell size,
    // spacing, column count and page size have all come back.
    EXPECT_NEAR(cell(29)->transform().localPosition().x, lastCell.x, 0.001f);
    EXPECT_NEAR(cell(29)->transform().localPosition().y, lastCell.y, 0.001f);
    EXPECT_NEAR(cell(0)->rect().width, 112, 0.01f);
}

}  // namespace
