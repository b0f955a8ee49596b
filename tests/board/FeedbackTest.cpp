/*
 * Plays short board runs frame by frame and checks the effects that follow a touch: scales,
 * positions, alphas and recorded vibrations. The fixture starts level 1 on a fresh board for each
 * test and attaches a recorder whose call list the tests read. A test drags or touches through the
 * board run, steps a number of frames worked out from the Battle's own durations, then reads the
 * pieces, hint cells or sweep object. Game state such as Placed or the win count is checked before
 * the frames of the effect have run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "board/WinSweep.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progress/GameManager.h"
#include "support/LogCapture.h"
#include "support/RecordingHaptics.h"

// What a player sees and feels of each move, on game time: the swell of a snap, the shake and the
// glide home, the pulse of a hinted piece, the light over a won board and the vibrations. None
// of it holds up a touch.

namespace {

using Engine::Handle;
using Engine::Vector3;
using Game::Battle;
using Game::GridCoord;
using Game::Shape;
using Game::Triangle;
using Call = Testing::RecordingHaptics::Call;

// Piece 1 on (0, 0)-(0, 1), piece 2 on (0, 2)-(0, 3).
constexpr const char* kLevel = R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]},
                                  {"id": 2, "shape": [[0, 2, 0], [0, 3, 1]]}])";

// Counts frames at 60 to the second and rounds up, so that stepping the result covers the whole
// duration. The small subtraction absorbs float error: 12.0001 frames gives 12 and not 13, while
// 12.6 still gives 13.
int FramesOf(float seconds) {
    return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
}

// Compares x and y only; a difference in depth passes unnoticed.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

// The log is declared before the run, so it is built first and destroyed last and can take in
// errors from the run's whole life. The vibration list is null until SetUp has attached the
// recorder.
class Feedback : public ::testing::Test {
protected:
    void SetUp() override {
        // The battle scene's own scale and lift.
        Testing::BattleSceneOptions options;
        options.chessboardScale = 0.8f;
        options.ctrlOffsetY = 1.2f;
        run.Start(1, options);
        vibrations = Testing::RecordingHaptics::Attach();
    }
    Battle& battle() { return run.battle(); }

    Testing::LogCapture log;
    Testing::BoardRun run{{{1, kLevel}}};
    std::shared_ptr<Testing::RecordingHaptics::Calls> vibrations;
};

TEST_F(Feedback, ASnapSwellsThePieceOnItsCellsAndTicks) {
    const Handle<Shape> piece = run.Piece(1);
    run.Drag(piece, {0, 0});
    ASSERT_TRUE(piece->Placed()) << "placed for the board at once";
    EXPECT_TRUE(piece->Moving());
    // Comparing the whole list also proves that the drag caused this one vibration and no other.
    EXPECT_EQ(*vibrations,
              (Testing::RecordingHaptics::Calls{{Battle::kSnapVibrationStrength, 20}}));
    run.Step(FramesOf(Battle::kPopSeconds) / 2);
    const Handle<Triangle> first = piece->GetShapeBoxes().front();
    EXPECT_GT(first->transform().localScale().x, 1.05f) << "swollen halfway";
    // With the half already stepped this makes one and a half swells, well past the end, so the
    // piece has to be at rest.
    run.Step(FramesOf(Battle::kPopSeconds));
    EXPECT_FALSE(piece->Moving());
    for (std::size_t i = 0; i < piece->GetShapeBoxes().size(); ++i) {
        const Handle<Triangle> t = piece->GetShapeBoxes()[i];
        // The scale is compared exactly: the swell must end by setting it to one, not merely come
        // close. Cells and the board cells they lie on are paired by index.
        EXPECT_EQ(t->transform().localScale(), Vector3::One());
        ExpectNear(t->transform().position(), piece->GetPlaceBoxes()[i]->transform().position(),
                   "back on its cell");
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Feedback, APieceOnItsWayHomeIsTakenAtOnceWhereItIsDrawn) {
    // Reset sends the placed piece gliding home; a touch on it halfway takes it there.
    const Handle<Shape> piece = run.Piece(1);
    run.Drag(piece, {0, 0});
    // Lets the swell finish first, so that the movement seen after the reset can only be the glide
    // home.
    run.Step(FramesOf(Battle::kPopSeconds));
    battle().ResetAllShapes();
    run.Step(FramesOf(Battle::kGlideHomeSeconds) / 2);
    ASSERT_TRUE(piece->Moving());
    const Handle<Triangle> first = piece->GetShapeBoxes().front();
    // Read before the touch, since this drawn place is both where the finger goes down and what
    // the later distance is measured from.
    const Vector3 drawn = Testing::BoardRun::Centre(first);
    run.Down(drawn);
    run.Step();
    EXPECT_EQ(battle().CtrlShape(), piece) << "taken in the frame of the touch";
    EXPECT_FALSE(piece->Moving());
    // It follows the finger from where it was drawn, not from its home.
    run.Move(drawn + Vector3(0.5f, 0, 0));
    run.Step();
    // The held piece rides above the finger by ctrlOffsetY, 1.2 here, so the cell is compared with
    // the finger's point raised by that much. The tolerance of 0.5 leaves room for the piece to be
    // still catching up.
    EXPECT_LT(Engine::Vector2::Distance(Testing::BoardRun::Centre(first).xy(),
                                        (drawn + Vector3(0.5f, battle().ctrlOffsetY, 0)).xy()),
              0.5f);
    run.Up(drawn);
    // The drop is not on a valid place, so the piece shakes and returns; one frame beyond that
    // duration lets the last position and scale be set.
    run.Step(FramesOf(Battle::kShakeHomeSeconds) + 1);
    ExpectNear(piece->transform().position(), piece->OriginPosition, "home after the drop");
    EXPECT_EQ(piece->transform().localScale(), Vector3::One());
}

TEST_F(Feedback, AHintedPiecePulsesInTheTrayUntilItIsTaken) {
    const Handle<Shape> hinted = battle().Shapes().front();
    const Handle<Shape> other = battle().Shapes().back();
    // The return value is false here even though a hint is given, which the Tipsed check below
    // confirms.
    EXPECT_FALSE(battle().GetTips());
    ASSERT_TRUE(hinted->Tipsed());
    run.Step(2);
    EXPECT_TRUE(hinted->Pulsing());
    EXPECT_FALSE(other->Pulsing());
    // Starting at the resting scale means only real growth can raise it. The 72 frames sampled are
    // 1.2 seconds.
    float largest = 1.0f;
    for (int i = 0; i < 72; ++i) {
        run.Step();
        largest = std::max(largest, hinted->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "it breathes";
    EXPECT_TRUE(hinted->Pulsing()) << "and goes on";

    // Hint cells are keyed by board coordinate, and the rowAndCol of a piece's cell is its place
    // in the solution, so this finds the hint drawn for that cell.
    const Handle<Triangle> cell =
        battle().TipsBoxes().at(hinted->GetShapeBoxes().front()->rowAndCol);
    // The two start at opposite ends of the alpha range, so the first sample replaces them and the
    // results come from drawn frames alone.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        run.Step();
        low = std::min(low, cell->GetSpriteRenderer()->color().a);
        high = std::max(high, cell->GetSpriteRenderer()->color().a);
    }
    EXPECT_LT(low, 0.6f) << "the hint cell pulses long after it was shown";
    EXPECT_GT(high, 0.9f);

    run.Drag(hinted, hinted->GetShapeBoxes().front()->rowAndCol);
    ASSERT_TRUE(hinted->Placed());
    run.Step(2);
    EXPECT_FALSE(hinted->Pulsing()) << "placed, it is still";
}

TEST_F(Feedback, AWinPassesALightOverTheFinishedBoardAndBuzzes) {
    run.Drag(run.Piece(1), {0, 0});
    run.Drag(run.Piece(2), {0, 2});
    // The win is counted as soon as the second piece is down, before a frame of the sweep has been
    // stepped.
    ASSERT_EQ(run.wins(), 1);
    // Only the last call is compared, as the snaps may have added theirs before it. Rounding to
    // whole milliseconds keeps a float product just under a whole number from losing one.
    EXPECT_EQ(vibrations->back(),
              (Call{Battle::kWinVibrationStrength,
                    static_cast<int>(std::lround(Battle::kWinVibrationSeconds * 1000))}));
    const Handle<Engine::GameObject> sweep = Engine::GameObject::Find(Game::WinSweep::kObjectName);
    ASSERT_TRUE(sweep);
    EXPECT_TRUE(sweep->transform().IsChildOf(battle().highlightboard->transform()));
    ASSERT_EQ(sweep->transform().childCount(), 4) << "a light for every board cell";
    for (int i = 0; i < 4; ++i) {
        // Light i belongs to board cell i, so the sweep must create its children in the order of
        // ChessboardBoxes.
        const Engine::Transform& light = *sweep->transform().GetChildRaw(i);
        const Engine::Transform& cell =
            battle().ChessboardBoxes()[static_cast<std::size_t>(i)]->transform();
        ExpectNear(light.position(), cell.position(), "over its cell");
        EXPECT_FLOAT_EQ(light.lossyScale().x, cell.lossyScale().x) << "as large as its cell";
    }
    // The band lights the cells one after the other: the first cell at the left before the
    // last at the right.
    const auto alphaOf = [&](int i) {
        return sweep->transform()
            .GetChildRaw(i)
            ->gameObject()
            .GetComponent<Engine::SpriteRenderer>()
            ->color()
            .a;
    };
    // Minus one stands for not lit yet; frames count from 1, so the two cannot be confused.
    int leftLit = -1;
    int rightLit = -1;
    // Stops one frame short of the sweep's length, because alphaOf reads through the sweep object
    // and that object is gone once the sweep ends.
    for (int frame = 1; frame <= FramesOf(Battle::kWinSweepSeconds) - 1; ++frame) {
        run.Step();
        if (leftLit < 0 && alphaOf(0) > 0.3f) {
            leftLit = frame;
        }
        if (rightLit < 0 && alphaOf(3) > 0.3f) {
            rightLit = frame;
        }
    }
    EXPECT_GT(leftLit, 0);
    // Also fails if the right cell never lit, since it would still be at minus one.
    EXPECT_GT(rightLit, leftLit);
    // Together with the loop this makes one frame more than the sweep lasts.
    run.Step(2);
    EXPECT_FALSE(Engine::GameObject::Find(Game::WinSweep::kObjectName)) << "gone once passed";
    // The board stays won, every piece on its own cells.
    EXPECT_TRUE(battle().CheckWin());
    for (const Handle<Shape>& piece : battle().Shapes()) {
        EXPECT_TRUE(piece->InRightPlace());
        for (std::size_t i = 0; i < piece->GetShapeBoxes().size(); ++i) {
            ExpectNear(piece->GetShapeBoxes()[i]->transform().position(),
                       piece->GetPlaceBoxes()[i]->transform().position(), "on its cell");
        }
    }
    // The frames since then must not have counted the same win a second time.
    EXPECT_EQ(run.wins(), 1);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Feedback, NothingVibratesWhenThePlayerHasSwitchedVibrationOff) {
    // Switched off after the level has started, so the preference has to be honoured during play
    // and not just at the start.
    Game::GameManager::GetInstance()->Prefs().Vibration = false;
    run.Drag(run.Piece(1), {0, 0});
    run.Drag(run.Piece(2), {0, 2});
    // Without a win the empty list below would prove little; this shows that the moments that
    // normally vibrate did occur.
    ASSERT_EQ(run.wins(), 1);
    EXPECT_TRUE(vibrations->empty());
}

}  // namespace
