/*
 * Plays a small level of four pieces on a simulated board and checks when it counts as won, how
 * decoys are taken away, how hints are shown and what a reset undoes. The fixture starts level 1
 * before each test; a test then drags pieces, steps frames and reads the outcome from the battle,
 * its hint triangles and the win count. Pieces are found by id or by dealt order, and where the
 * dealt order matters the test looks at the id before choosing its cells. The pause switch is
 * static state of Battle, so it depends on the runtime being renewed between tests.
 */
#include <gtest/gtest.h>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/HintLook.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/anim/Animator.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/LogCapture.h"

namespace {

using Engine::Handle;
using Game::Battle;
using Game::GridCoord;
using Game::Shape;
using Game::Triangle;

// Two real pieces of one shape, A (1) on (0, 0)-(0, 1) and B (2) on (0, 2)-(0, 3), and two
// decoys: one of the same shape (5) and a single triangle (6).
constexpr const char* kLevel = R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]},
                                  {"id": 2, "shape": [[0, 2, 0], [0, 3, 1]]},
                                  {"id": 5, "real": 0, "shape": [[0, 0, 0], [0, 1, 1]]},
                                  {"id": 6, "real": 0, "shape": [[0, 0, 0]]}])";

// Compares x and y only, within 0.0001, so a difference in depth passes unnoticed.
void ExpectNear(Engine::Vector3 a, Engine::Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

class WinHints : public ::testing::Test {
protected:
    void SetUp() override { run.Start(1); }
    Battle& battle() { return run.battle(); }
    // The pieces in dealt order that are real, or decoys.
    std::vector<Handle<Shape>> Dealt(bool real) {
        // Filters without sorting, so front() and back() of the result are the first and the last
        // dealt of that kind.
        std::vector<Handle<Shape>> out;
        for (const Handle<Shape>& s : battle().Shapes()) {
            if (s->Real == real) {
                out.push_back(s);
            }
        }
        return out;
    }
    // The key is the cell a triangle has in the solution, its rowAndCol, not the cell it is lying
    // on at the moment.
    Handle<Triangle> Tip(GridCoord at) { return battle().TipsBoxes().at(at); }
    // True only if the hint triangle on each of the piece's own cells is active and shows the
    // sprite for this piece. One missing or foreign triangle makes it false, so a half shown hint
    // does not pass.
    bool Hinted(const Handle<Shape>& piece) {
        for (const Handle<Triangle>& t : piece->GetShapeBoxes()) {
            const Handle<Triangle> tip = Tip(t->rowAndCol);
            // The sprite depends on the piece's id and on which way the hint triangle points, so
            // neighbouring cells of one piece can need different sprites.
            const std::string sprite = Game::HintLook::SpriteName(piece->GetShapeID(), tip->Fliped);
            if (!tip->gameObject().activeSelf() ||
                tip->GetSpriteRenderer()->sprite()->name() != sprite) {
                return false;
            }
        }
        return true;
    }
    // Reads only the first cell and lets it stand for the whole piece. The time is 0 when the
    // animation has just been started and grows as frames are stepped.
    float TipTime(const Handle<Shape>& piece) {
        return Tip(piece->GetShapeBoxes().front()->rowAndCol)
            ->animator->GetCurrentAnimatorStateInfo(0)
            .normalizedTime;
    }

    // Declared before the run: members are built in this order and destroyed in reverse, so the
    // log exists for the whole life of the run.
    Testing::LogCapture log;
    Testing::BoardRun run{{{1, kLevel}}};
};

TEST_F(WinHints, EveryRealPieceOnItsOwnCellsWinsOnceEvenWithARemovedDecoyInTheTray) {
    // True because one of the two decoys is still left to remove.
    ASSERT_TRUE(battle().RemoveVirtualShape());
    run.Drag(run.Piece(1), {0, 0});
    // Two more frames with half the board filled show that the win does not come early or late
    // from the first drop.
    run.Step(2);
    EXPECT_EQ(run.wins(), 0);
    EXPECT_FALSE(Battle::pauseUpdate());

    run.Drag(run.Piece(2), {0, 2});
    // The routine sent the message at the end of the drop's frame.
    EXPECT_EQ(run.wins(), 1);
    EXPECT_TRUE(Battle::pauseUpdate());
    // The win moves the board's sorting group to -1 and hides both decoys, the removed one and the
    // one still available, while the real pieces stay visible.
    EXPECT_EQ(battle().shapesboard->GetComponent<Engine::SortingGroup>()->sortingOrder, -1);
    for (const Handle<Shape>& decoy : Dealt(false)) {
        EXPECT_FALSE(decoy->gameObject().activeSelf());
    }
    for (const Handle<Shape>& piece : Dealt(true)) {
        EXPECT_TRUE(piece->gameObject().activeSelf());
    }
    // No touch is handled any more.
    run.Down(Testing::BoardRun::Centre(run.Piece(1)->GetShapeBoxes().front()));
    // The press lands on a visible piece, so only the pause can keep it from being picked up. An
    // empty CtrlShape means that no piece is held.
    run.Step(3);
    EXPECT_FALSE(battle().CtrlShape());
    EXPECT_EQ(run.wins(), 1);
    EXPECT_TRUE(log.errors().empty());
}

// The inner block ends the first runtime before the next one is created. Without it both would be
// alive at once and the test would say nothing about a fresh start.
TEST(WinHintsPause, ThePauseSwitchIsOneForTheRunAndEveryRunHasItsOwn) {
    {
        Testing::TestRuntime run;
        // pauseUpdate() returns a reference, so the switch is set by assigning to the call.
        Battle::pauseUpdate() = true;
        EXPECT_TRUE(Battle::pauseUpdate());
    }
    Testing::TestRuntime next;
    EXPECT_FALSE(Battle::pauseUpdate());
}

// Both pieces are the same pair of triangles two columns apart, so each fits on the other's cells.
// The win therefore depends on the filled board and not on InRightPlace().
TEST_F(WinHints, AFullBoardWinsWithThePiecesSwapped) {
    run.Drag(run.Piece(1), {0, 2});
    run.Drag(run.Piece(2), {0, 0});
    EXPECT_FALSE(run.Piece(1)->InRightPlace());
    EXPECT_FALSE(run.Piece(2)->InRightPlace());
    EXPECT_EQ(run.wins(), 1);
}

TEST_F(WinHints, ADecoyOnTheBoardKeepsTheLevelOpenUntilItIsRemoved) {
    const Handle<Shape> decoy = Dealt(false).front();
    // Either decoy may be dealt first. Decoy 5 covers (0, 0)-(0, 1), which leaves room for piece
    // 2; decoy 6 takes the single cell (0, 2), which leaves room for piece 1.
    const GridCoord target = decoy->GetShapeID() == 5 ? GridCoord{0, 0} : GridCoord{0, 2};
    run.Drag(decoy, target);
    ASSERT_TRUE(decoy->Placed());
    // With decoy 5 all four cells are now covered and the level still stays open, so a full board
    // is not enough when a decoy is part of it.
    run.Drag(run.Piece(decoy->GetShapeID() == 5 ? 2 : 1),
             decoy->GetShapeID() == 5 ? GridCoord{0, 2} : GridCoord{0, 0});
    EXPECT_FALSE(battle().CheckWin());
    EXPECT_EQ(run.wins(), 0);

    // Removing it sends it home grey and frees its cells; the next removal takes the other.
    EXPECT_TRUE(battle().RemoveVirtualShape());
    EXPECT_FALSE(decoy->Placed());
    EXPECT_FALSE(decoy->TouchEnable());
    ExpectNear(decoy->transform().position(), decoy->OriginPosition, "at home");
    EXPECT_FALSE(run.BoardCell(target)->Filled());
    for (const Handle<Triangle>& t : decoy->GetShapeBoxes()) {
        EXPECT_EQ(t->GetSpriteRenderer()->color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
    // The decoy dealt last is untouched by the first removal and can still be picked up.
    const Handle<Shape> other = Dealt(false).back();
    EXPECT_TRUE(other->TouchEnable());
    // The result tells whether a decoy is left after the call, not whether one was removed: this
    // call disables the last one and returns false, just as the next call does with nothing to do.
    EXPECT_FALSE(battle().RemoveVirtualShape());
    EXPECT_FALSE(other->TouchEnable());
    EXPECT_FALSE(battle().RemoveVirtualShape()) << "nothing left to remove";
    // Asks whether the level has decoys at all, so it stays true after both have been removed.
    EXPECT_TRUE(battle().CheckHasVirtualShape());
}

TEST(WinHintsDecoys, ALevelWithoutDecoysHasNoneToRemove) {
    Testing::BoardRun run({{1, R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}])"}});
    Battle& battle = run.Start(1);
    EXPECT_FALSE(battle.CheckHasVirtualShape());
    EXPECT_FALSE(battle.RemoveVirtualShape());
}

TEST_F(WinHints, HintsShowTheRealPiecesInDealtOrderAndReplayTheEarlierOnes) {
    const std::vector<Handle<Shape>> real = Dealt(true);
    const Handle<Shape> first = real[0];
    const Handle<Shape> second = real[1];

    // False means that a real piece still waits for its first hint. With two pieces the first call
    // gives false and the second true.
    EXPECT_FALSE(battle().GetTips());
    EXPECT_TRUE(first->Tipsed());
    EXPECT_TRUE(Hinted(first));
    EXPECT_FALSE(Tip(second->GetShapeBoxes().front()->rowAndCol)->gameObject().activeSelf());
    EXPECT_EQ(first->transform().position(), first->OriginPosition) << "the piece stays";
    run.Step(20);
    EXPECT_GT(TipTime(first), 0.0f);

    EXPECT_TRUE(battle().GetTips());
    // Read before another frame is stepped, so a restarted animation must stand at exactly 0.
    EXPECT_FLOAT_EQ(TipTime(first), 0.0f) << "replayed from the start";
    EXPECT_TRUE(Hinted(second));
    run.Step(20);
    EXPECT_GT(TipTime(second), 0.0f);
    EXPECT_TRUE(battle().GetTips()) << "nothing left: only replays";
    EXPECT_FLOAT_EQ(TipTime(second), 0.0f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(WinHints, APieceInItsRightPlaceIsNotHintedAndAHintStaysWhenItsPieceIsPlaced) {
    const std::vector<Handle<Shape>> real = Dealt(true);
    // Dropping a piece on the cell of its first triangle puts it in its right place.
    const GridCoord home0 = real[0]->GetShapeBoxes().front()->rowAndCol;
    run.Drag(real[0], home0);
    ASSERT_TRUE(real[0]->InRightPlace());
    // One call is enough for true here, since the placed piece needs no hint.
    EXPECT_TRUE(battle().GetTips()) << "only the other piece was left";
    EXPECT_TRUE(Hinted(real[1]));
    EXPECT_FALSE(real[0]->Tipsed());

    // Hinted, then placed on its own cells: later hints pass it over, its hint cells stay.
    run.Drag(real[1], real[1]->GetShapeBoxes().front()->rowAndCol);
    ASSERT_EQ(run.wins(), 1);
    run.Step(20);
    // The 20 frames have moved the animation on from 0, so a replay would show as a jump back. No
    // frame is stepped between the two readings, which allows an exact comparison.
    const float before = TipTime(real[1]);
    EXPECT_TRUE(battle().GetTips());
    EXPECT_EQ(TipTime(real[1]), before) << "not replayed";
    EXPECT_TRUE(Hinted(real[1]));
}

TEST_F(WinHints, ResetSendsEveryPlacedPieceHomeAndKeepsTheHints) {
    EXPECT_FALSE(battle().GetTips());
    run.Drag(run.Piece(1), {0, 2});
    // The cells (0, 0) and (0, 1) are free whichever decoy was dealt first, so the drop succeeds
    // in both cases.
    run.Drag(Dealt(false).front(), {0, 0});
    ASSERT_TRUE(run.Piece(1)->Placed());
    ASSERT_TRUE(Dealt(false).front()->Placed());
    const Handle<Shape> hinted = Dealt(true).front();

    battle().ResetAllShapes();
    // The board has them home at once; on screen they glide there.
    for (const Handle<Shape>& piece : battle().Shapes()) {
        EXPECT_FALSE(piece->Placed());
    }
    for (const Handle<Triangle>& cell : battle().ChessboardBoxes()) {
        EXPECT_FALSE(cell->Filled());
    }
    EXPECT_TRUE(run.Piece(1)->Moving());
    // Taken before any frame is stepped, while the piece is still drawn where it was dropped.
    const Engine::Vector3 start = Testing::BoardRun::Centre(run.Piece(1)->GetShapeBoxes().front());
    run.Step(8);
    const Engine::Vector3 midway = Testing::BoardRun::Centre(run.Piece(1)->GetShapeBoxes().front());
    run.Step(8);
    for (const Handle<Shape>& piece : battle().Shapes()) {
        EXPECT_FALSE(piece->Moving());
        ExpectNear(piece->transform().position(), piece->OriginPosition, "at home");
        for (std::size_t i = 0; i < piece->GetShapeBoxes().size(); ++i) {
            // Positions are compared index by index, so GetWorldPoses() has to keep the order of
            // the triangles.
            ExpectNear(piece->GetShapeBoxes()[i]->transform().position(), piece->GetWorldPoses()[i],
                       "triangle at home");
        }
        EXPECT_EQ(piece->GetSortingOrder(), 0);
    }
    const Engine::Vector3 home = Testing::BoardRun::Centre(run.Piece(1)->GetShapeBoxes().front());
    // Two distances are needed: the first fails if the piece waits and then jumps, the second if
    // it is already home after 8 of the 16 frames.
    EXPECT_GT(Engine::Vector2::Distance(midway.xy(), start.xy()), 0.1f)
        << "on its way after half the glide";
    EXPECT_GT(Engine::Vector2::Distance(home.xy(), midway.xy()), 0.01f);
    EXPECT_TRUE(hinted->Tipsed());
    EXPECT_TRUE(Hinted(hinted));
}

}  // namespace
