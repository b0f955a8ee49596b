#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/PiecePicker.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "support/LogCapture.h"

// A finger takes a tray piece it lands beside, as far as it is wide; on the board it takes only
// what it lands on. The touches are real ones, on the headless screen, at screen densities of a
// plain and of a dense phone: the reach is the same length on both.

namespace {

using Engine::Handle;
using Engine::Vector3;
using Game::GridCoord;
using Game::Shape;
using Game::Triangle;

// Two single triangles side by side at the board's bottom, and a two-triangle decoy.
constexpr const char* kLevel = R"([{"id": 1, "shape": [[0, 0, 0]]}, {"id": 2, "shape": [[0, 1, 1]]},
                                  {"id": 3, "real": 0, "shape": [[0, 0, 0], [0, 1, 1]]}])";

// World units per density-independent pixel on the run's screen.
float WorldPerDp() {
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    return 2.0f * camera->orthographicSize / static_cast<float>(Engine::Screen::height()) *
           Engine::Screen::DpToPixels(1.0f);
}

// How far the point lies from the piece's drawn cells.
float DistanceTo(const Handle<Shape>& piece, Vector3 point) {
    float d = std::numeric_limits<float>::infinity();
    for (const Handle<Triangle>& t : piece->GetShapeBoxes()) {
        d = std::min(d, Engine::Physics2D::Distance(*t->GetComponent<Engine::PolygonCollider2D>(),
                                                    point.xy()));
    }
    return d;
}

// The lowest point of a piece as drawn.
Vector3 Bottom(const Handle<Shape>& piece) {
    Vector3 low(0, std::numeric_limits<float>::infinity(), 0);
    for (const Handle<Triangle>& t : piece->GetShapeBoxes()) {
        const auto box = t->GetComponent<Engine::PolygonCollider2D>()->bounds();
        if (box.min().y < low.y) {
            low = Vector3(box.center.x, box.min().y, 0);
        }
    }
    return low;
}

class PiecePicker : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        Engine::Screen::SetDpi(GetParam());
        run.Start(1);
        run.NewSounds();
    }
    void TearDown() override { Engine::Screen::SetDpi(Engine::Screen::kDefaultDpi); }

    // The piece a touch at the point takes (none: nothing), the touch let go afterwards.
    Handle<Shape> Touch(Vector3 at) {
        run.Down(at);
        run.Step();
        const Handle<Shape> taken = run.battle().CtrlShape();
        run.Cancel();
        run.Step();
        return taken;
    }

    Testing::LogCapture log;
    Testing::BoardRun run{{{1, kLevel}}};
};

TEST_P(PiecePicker, ATouchBesideATrayPieceTakesItWithinReachAndNothingFarther) {
    const Handle<Shape> piece = run.Piece(1);
    // The other pieces well away.
    for (const Handle<Shape>& other : run.battle().Shapes()) {
        if (other != piece) {
            other->transform().SetPosition(other->transform().position() + Vector3(4.0f, 0, 0));
        }
    }
    struct Case {
        float dp;
        bool taken;
    };
    for (const Case& c : {Case{0.0f, true}, Case{20.0f, true}, Case{30.0f, false}}) {
        SCOPED_TRACE(c.dp);
        // Straight below the piece's lowest point, where no other piece is near.
        const Vector3 at = Bottom(piece) - Vector3(0, c.dp * WorldPerDp(), 0);
        ASSERT_NEAR(DistanceTo(piece, at), c.dp * WorldPerDp(), 1e-3f);
        for (const Handle<Shape>& other : run.battle().Shapes()) {
            if (other != piece) {
                ASSERT_GT(DistanceTo(other, at), 30.0f * WorldPerDp());
            }
        }
        EXPECT_EQ(Touch(at), c.taken ? piece : nullptr);
    }
    EXPECT_EQ(run.NewSounds(), (std::vector<std::string>{"click", "click"}));
    EXPECT_TRUE(log.errors().empty());
}

TEST_P(PiecePicker, OfTwoPiecesInReachTheNearerIsTaken) {
    // Pieces 1 and 2 side by side in the tray, about 30 dp apart.
    const Handle<Shape> left = run.Piece(1);
    const Handle<Shape> right = run.Piece(2);
    const float gap = 30.0f * WorldPerDp();
    right->transform().SetPosition(left->transform().position() + Vector3(2.0f, 0, 0));
    const float between = DistanceTo(right, Bottom(left) + Vector3(0, 0.2f, 0));
    right->transform().SetPosition(right->transform().position() - Vector3(between - gap, 0, 0));
    // Points across the gap from the left piece's edge.
    const Vector3 start = Bottom(left) + Vector3(0, 0.2f, 0);
    Vector3 edge = start;
    while (DistanceTo(left, edge) < 1e-4f) {
        edge.x += 0.001f;
    }
    for (const auto& [share, expected] : {std::pair{0.3f, left}, std::pair{0.7f, right}}) {
        SCOPED_TRACE(share);
        const Vector3 at = edge + Vector3(share * gap, 0, 0);
        const float toLeft = DistanceTo(left, at);
        const float toRight = DistanceTo(right, at);
        ASSERT_LT(std::max(toLeft, toRight), 24.0f * WorldPerDp()) << "both in reach";
        ASSERT_EQ(toLeft < toRight, expected == left);
        EXPECT_EQ(Touch(at), expected);
    }
}

TEST_P(PiecePicker, ATouchOnAPieceTakesTheOneOnTopAndPlacedPiecesOnlyWhatIsOnThem) {
    // The decoy lies over piece 1, drawn after it: a touch on both takes the decoy.
    const Handle<Shape> under = run.Piece(1);
    const Handle<Shape> over = run.Piece(3);
    over->transform().SetPosition(over->transform().position() +
                                  (Testing::BoardRun::Centre(under->GetShapeBoxes().front()) -
                                   Testing::BoardRun::Centre(over->GetShapeBoxes().front())));
    ASSERT_GT(over->transform().GetSiblingIndex(), under->transform().GetSiblingIndex());
    EXPECT_EQ(Touch(Testing::BoardRun::Centre(under->GetShapeBoxes().front())), over);
    run.battle().SendShapeHome(over);

    // Placed, piece 1 is taken only by a touch on it: beside it the touch takes nothing.
    run.Drag(under, {0, 0});
    ASSERT_TRUE(under->Placed());
    run.Step(20);
    const Vector3 below = Bottom(under) - Vector3(0, 10.0f * WorldPerDp(), 0);
    EXPECT_EQ(Touch(below), nullptr);
    EXPECT_EQ(Touch(Testing::BoardRun::Centre(under->GetShapeBoxes().front())), under);
}

TEST_P(PiecePicker, ATouchOnARemovedDecoyTakesNothingEvenWithAPieceInReach) {
    ASSERT_FALSE(run.battle().RemoveVirtualShape());
    const Handle<Shape> decoy = run.Piece(3);
    const Handle<Shape> near = run.Piece(1);
    // The decoy's first triangle just beside piece 1's.
    const Vector3 at = Bottom(near) - Vector3(0, 10.0f * WorldPerDp(), 0);
    decoy->transform().SetPosition(
        decoy->transform().position() +
        (at - Testing::BoardRun::Centre(decoy->GetShapeBoxes().front())));
    EXPECT_EQ(Touch(at), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Densities, PiecePicker, ::testing::Values(320.0f, 420.0f),
                         [](const ::testing::TestParamInfo<float>& p) {
                             return std::to_string(static_cast<int>(p.param)) + "dpi";
                         });

}  // namespace
