/*
 * Plays whole drags on a small board of three pieces and checks what each stage leaves behind: the
 * piece's place, scale and sorting order, the filled cells, the preview and the sounds. The tests
 * send touches through BoardRun and then step frames, since a touch has its effect in the next
 * frame. Most of them share a fixture with a board scale and a hover offset of its own. Refused
 * drops need extra frames for the way home, which StepFor counts out before ExpectHome checks the
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/forms/BaseUIForm.h"
#include "framework/forms/UIManager.h"
#include "support/LogCapture.h"

namespace {

using Engine::Handle;
using Engine::Vector3;
using Game::GridCoord;
using Game::Shape;
using Game::Triangle;

// Piece 1 is two triangles side by side with its solution on (0, 0) and (0, 1); piece 2 gives
// the board the cells (2, 4) and (2, 5); piece 3 is a decoy of the same shape as 1.
constexpr const char* kLevel = R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]},
                                  {"id": 2, "shape": [[2, 4, 0], [2, 5, 1]]},
                                  {"id": 3, "real": 0, "shape": [[0, 0, 0], [0, 1, 1]]}])";

// Keeps the order of the cells, so comparing the result also checks that cell i belongs to
// triangle i of the piece.
std::vector<GridCoord> Coords(const std::vector<Handle<Triangle>>& cells) {
    std::vector<GridCoord> out;
    for (const Handle<Triangle>& c : cells) {
        out.push_back(c->rowAndCol);
    }
    return out;
}

// Compares x and y alone; a difference in depth does not fail a test.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

// Steps the frames of that many seconds of game time.
void StepFor(Testing::BoardRun& run, float seconds) {
    // Counts 60 frames to a second and rounds up, so the time has fully passed. Taking off 0.001
    // first keeps a float error from adding a frame: 0.5 s gives 29.999 and so 30 frames, while
    // 0.51 s gives 30.599 and so 31.
    run.Step(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)));
}

// A piece at home as the tray left it.
void ExpectHome(const Handle<Shape>& piece) {
    // Checks the piece's state as well as its looks, because after a refused drop the state
    // changes at once and the picture follows later.
    EXPECT_FALSE(piece->Placed());
    EXPECT_FALSE(piece->InRightPlace());
    EXPECT_TRUE(piece->GetPlaceBoxes().empty());
    EXPECT_EQ(piece->GetSortingOrder(), 0);
    ExpectNear(piece->transform().position(), piece->OriginPosition, "root at home");
    EXPECT_EQ(piece->transform().localScale(), Vector3::One());
    // The triangles are checked one by one besides the root: placing a piece moves them onto the
    // board cells while the root stays at home, so a correct root alone proves little.
    for (std::size_t i = 0; i < piece->GetShapeBoxes().size(); ++i) {
        ExpectNear(piece->GetShapeBoxes()[i]->transform().position(), piece->GetWorldPoses()[i],
                   "triangle at home");
        for (const auto& border : piece->GetShapeBoxes()[i]->borders) {
            EXPECT_FALSE(border->activeSelf());
        }
    }
}

class Drag : public ::testing::Test {
protected:
    void SetUp() override {
        // Neither value is the default (1 and 0), so a drag that ignored the board's scale or the
        // hover offset would miss its cells.
        options.chessboardScale = 0.8f;
        options.ctrlOffsetY = 1.2f;
        run.Start(1, options);
        // Throws away sounds from the start of the scene, so each test sees just those of its own
        // touches.
        run.NewSounds();
    }
    Game::Battle& battle() { return run.battle(); }

    // Declared before run, so it is built first and also captures what is logged while the run is
    // set up.
    Testing::LogCapture log;
    Testing::BoardRun run{{{1, kLevel}}};
    Testing::BattleSceneOptions options;
};

TEST_F(Drag, DropsOnFreeCellsOfTheSamePatternPlaceThePiece) {
    struct Case {
        GridCoord target;
        bool inRightPlace;
    };
    // The first target fits the piece's shape but is not its solution; the second is the solution.
    // Both count as placed, and InRightPlace tells them apart.
    for (const Case& c : {Case{{2, 4}, false}, Case{{0, 0}, true}}) {
        SCOPED_TRACE(c.target.col);
        const Handle<Shape> piece = run.Piece(1);
        run.Drag(piece, c.target);
        // The click belongs to the pick-up, the second sound to the result of the drop.
        EXPECT_EQ(run.NewSounds(), (std::vector<std::string>{"click", "place"}));
        EXPECT_TRUE(piece->Placed());
        EXPECT_EQ(piece->InRightPlace(), c.inRightPlace);
        EXPECT_EQ(piece->GetSortingOrder(), 1);
        // The piece covers its target and the next column, so (2, 4) gives (2, 4) and (2, 5).
        const std::vector<GridCoord> cells = {c.target, c.target + GridCoord(0, 1)};
        EXPECT_EQ(Coords(piece->GetPlaceBoxes()), cells);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Handle<Triangle> board = run.BoardCell(cells[i]);
            EXPECT_TRUE(board->Filled());
            ExpectNear(piece->GetShapeBoxes()[i]->transform().position(),
                       board->transform().position(), "on its board cell");
        }
        // The root stays at home, drawn at the board's scale.
        EXPECT_EQ(piece->transform().position(), piece->OriginPosition);
        EXPECT_FLOAT_EQ(piece->transform().lossyScale().x, 0.8f);
        EXPECT_FALSE(battle().CtrlShape());
        // Frees the cells and puts the piece back in the tray, so that the next case starts from
        // the same board.
        battle().SendShapeHome(piece);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Drag, DropsThatDoNotMatchSendThePieceHome) {
    // Nudges are in cells of the board (0.8 world units a side).
    struct Case {
        const char* what;
        GridCoord target;
        float nudgeX;
        float nudgeY;
        bool fillFirst;  // piece 2 lies on (2, 4) and (2, 5) first
    };
    const std::vector<Case> cases = {
        {"over a filled cell", {2, 4}, 0.0f, 0.0f, true},
        // The first triangle's middle lies in the right half of (2, 5), which points up; the
        // cell pointing down there, (2, 6), is not on the board.
        {"over a cell of the other orientation", {2, 4}, 0.75f, 0.0f, false},
        {"beside the board", {2, 4}, 0.0f, 4.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Handle<Shape> piece = run.Piece(1);
        // (2, 4) and (2, 5) are the cells piece 2 brings to the board, so its own drop has to
        // succeed before the case means anything. Its click and place are then thrown away.
        if (c.fillFirst) {
            run.Drag(run.Piece(2), {2, 4});
            ASSERT_TRUE(run.Piece(2)->Placed());
            run.NewSounds();
        }
        // Turns cells into world units: a nudge of 0.75 cells is 0.6 units, one of 4 cells 3.2
        // units.
        run.Drag(piece, c.target, Vector3(c.nudgeX, c.nudgeY, 0) * 0.8f);
        EXPECT_EQ(run.NewSounds(), (std::vector<std::string>{"click", "reset"}));
        // Home at once for the board, the piece on its way there on screen: it shakes where it
        // was dropped first, then glides home.
        EXPECT_FALSE(piece->Placed());
        EXPECT_TRUE(piece->Moving());
        EXPECT_FALSE(battle().CtrlShape());
        // Taken in the frame of the drop. Three frames later the height must be the same and x
        // more than 0.02 away, which shows a sideways shake and not yet the glide home.
        const Vector3 dropped = piece->transform().position();
        run.Step(3);
        EXPECT_NEAR(piece->transform().position().y, dropped.y, 1e-4) << "shaking in place";
        EXPECT_GT(std::fabs(piece->transform().position().x - dropped.x), 0.02f);
        // Waits the full time although three frames of it have already run, so the movement is
        // over with frames to spare.
        StepFor(run, Game::Battle::kShakeHomeSeconds);
        EXPECT_FALSE(piece->Moving());
        ExpectHome(piece);
        if (c.fillFirst) {
            EXPECT_TRUE(run.BoardCell({2, 4})->Filled()) << "piece 2 stays";
            // Has to come before the checks below, since piece 2 also fills (2, 5); it leaves the
            // board empty for the next case too.
            battle().SendShapeHome(run.Piece(2));
        }
        EXPECT_FALSE(run.BoardCell({0, 0})->Filled());
        EXPECT_FALSE(run.BoardCell({2, 5})->Filled());
    }
}

TEST(DragPattern, CellsThatAreNotATranslationOfThePieceRefuseTheDrop) {
    // Level files cannot make such a board (their cells follow the grid), so the test moves
    // board cell (1, 1) to where (0, 2) would be drawn. The decoy's cells (0, 0) and (0, 2)
    // then lie over (0, 0) and (1, 1): free, matching orientations, but one row and one column
    // apart instead of two columns.
    Testing::LogCapture log;
    // Pieces 1 and 2 give the board one cell each, (0, 0) and (1, 1). The decoy adds no cell of
    // its own, which is why (0, 2) is missing from the board. The default options apply here:
    // scale 1 and no hover offset.
    Testing::BoardRun run({{1, R"([{"id": 1, "shape": [[0, 0, 0]]}, {"id": 2, "shape": [[1, 1, 0]]},
                                 {"id": 3, "real": 0, "shape": [[0, 0, 0], [0, 2, 0]]}])"}});
    run.Start(1);
    Engine::Transform& moved = run.BoardCell({1, 1})->transform();
    // Two columns are one unit apart at this scale, so adding 1 to the x of (0, 0) gives the place
    // of (0, 2).
    moved.SetLocalPosition(run.BoardCell({0, 0})->transform().localPosition() +
                           Vector3(1.0f, 0.0f, 0.0f));
    const Handle<Shape> decoy = run.Piece(3);
    run.PickAndHover(decoy, {0, 0});
    // Guards the setup: the second triangle really lies over the moved cell, so an empty preview
    // comes from the pattern and not from a missed cell.
    EXPECT_TRUE(run.BoardCell({1, 1})->GetComponent<Engine::Collider2D>()->bounds().Contains(
        Testing::BoardRun::Centre(decoy->GetShapeBoxes()[1])));
    EXPECT_TRUE(run.battle().LastHighlightBoxes().empty()) << "no preview";
    run.Up({0, 0, 0});
    run.Step();
    // A refused decoy shakes and glides home like any other piece.
    StepFor(run, Game::Battle::kShakeHomeSeconds);
    ExpectHome(decoy);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Drag, TheDraggedPieceHoversAboveTheFingerAtTheBoardsScaleWithItsOutline) {
    const Handle<Shape> piece = run.Piece(1);
    const Vector3 home = piece->transform().position();
    // Grabs the piece by its last triangle, where PickAndHover uses the first, so the grip is not
    // tied to one triangle.
    const Vector3 down = Testing::BoardRun::Centre(piece->GetShapeBoxes().back());
    run.Down(down);
    run.Step();
    EXPECT_EQ(battle().CtrlShape(), piece);
    EXPECT_EQ(run.NewSounds(), std::vector<std::string>{"click"});
    // In these tests a held piece sorts at 2, a placed one at 1 and one at home at 0, which draws
    // the held piece over the others.
    EXPECT_EQ(piece->GetSortingOrder(), 2);
    EXPECT_FLOAT_EQ(piece->transform().lossyScale().x, 0.8f);
    EXPECT_EQ(piece->transform().position(), home) << "no move before the finger moves";
    for (const Handle<Triangle>& t : piece->GetShapeBoxes()) {
        for (const auto& border : t->borders) {
            EXPECT_TRUE(border->activeSelf());
        }
    }
    // The finger moves by (0.5, 1), so with the offset of 1.2 the root must move by (0.5, 2.2).
    // The offset appears with the first move, not with the pick-up, as the check before this
    // shows.
    const Vector3 to = down + Vector3(0.5f, 1.0f, 0);
    run.Move(to);
    run.Step();
    // The grip is kept and the piece is held ctrlOffsetY above the finger.
    ExpectNear(piece->transform().position(), home + (to - down) + Vector3(0, 1.2f, 0),
               "held above the finger");
    run.Up(to);
    run.Step();
    StepFor(run, Game::Battle::kShakeHomeSeconds);
    ExpectHome(piece);
}

TEST_F(Drag, ThePreviewShowsThePieceOnItsTargetCellsAndGoesAFrameAfterTheDrop) {
    const Handle<Shape> piece = run.Piece(1);
    const Vector3 at = run.PickAndHover(piece, {2, 4});
    // Bound by reference, so it is read before the next move changes the preview.
    const auto& shown = battle().LastHighlightBoxes();
    EXPECT_EQ(Coords(shown), (std::vector<GridCoord>{{2, 4}, {2, 5}}));
    for (const Handle<Triangle>& h : shown) {
        EXPECT_TRUE(h->gameObject().activeSelf());
        // The preview does not make new triangles: it shows the ones kept for each board cell in
        // HighLightBoxes. Their sprite is named by piece id and orientation, so piece 1 shows 1_0
        // or 1_1, and their alpha is the default highLightColorA of 0.5.
        EXPECT_EQ(h, battle().HighLightBoxes().at(h->rowAndCol));
        EXPECT_EQ(h->GetSpriteRenderer()->sprite()->name(), h->Fliped ? "1_1" : "1_0");
        EXPECT_FLOAT_EQ(h->GetSpriteRenderer()->color().a, 0.5f);
    }
    // Off the board the preview goes at once.
    run.Move(at + Vector3(0, 5, 0));
    run.Step();
    EXPECT_TRUE(battle().LastHighlightBoxes().empty());
    EXPECT_FALSE(battle().HighLightBoxes().at({2, 4})->gameObject().activeSelf());
    // Going back to the same point must bring the preview back, and the drop below needs it there.
    run.Move(at);
    run.Step();
    ASSERT_EQ(battle().LastHighlightBoxes().size(), 2u);

    // The first frame handles the drop and leaves the preview on screen; the second one hides it.
    // Checking after a single frame would therefore find the highlight still active.
    run.Up(at);
    run.Step();
    ASSERT_TRUE(piece->Placed());
    EXPECT_TRUE(battle().HighLightBoxes().at({2, 4})->gameObject().activeSelf())
        << "still shown in the frame of the drop";
    run.Step();
    EXPECT_FALSE(battle().HighLightBoxes().at({2, 4})->gameObject().activeSelf());
    EXPECT_FALSE(battle().HighLightBoxes().at({2, 5})->gameObject().activeSelf());
    EXPECT_TRUE(battle().LastHighlightBoxes().empty());
}

TEST_F(Drag, APlacedPieceCanBePickedUpAgainAndItsCellsAreFreeAtOnce) {
    const Handle<Shape> piece = run.Piece(1);
    run.Drag(piece, {0, 0});
    ASSERT_TRUE(piece->InRightPlace());
    // One more frame lets the preview of the first drop go, so the highlights checked later come
    // from the second hover.
    run.Step();
    run.NewSounds();

    // Grab it where it lies on the board and hover it over the same cells.
    const Vector3 down = Testing::BoardRun::Centre(piece->GetShapeBoxes().front());
    // Nothing but the pick-up has happened when the cells are checked: they are freed when the
    // piece is grabbed, not when it is dropped elsewhere. Otherwise the piece would block its own
    // cells below.
    run.Down(down);
    run.Step();
    EXPECT_EQ(battle().CtrlShape(), piece);
    EXPECT_FALSE(piece->Placed());
    EXPECT_FALSE(piece->InRightPlace());
    EXPECT_FALSE(run.BoardCell({0, 0})->Filled());
    EXPECT_FALSE(run.BoardCell({0, 1})->Filled());
    EXPECT_EQ(piece->GetSortingOrder(), 2);
    // The finger goes down by 1.2 to cancel the hover offset, so the piece ends just 0.001 to the
    // right of where it lay and still covers the same cells.
    const Vector3 at = down - Vector3(0, 1.2f, 0) + Vector3(0.001f, 0, 0);
    run.Move(at);
    run.Step();
    EXPECT_EQ(Coords(battle().LastHighlightBoxes()), (std::vector<GridCoord>{{0, 0}, {0, 1}}));
    run.Up(at);
    run.Step();
    EXPECT_EQ(run.NewSounds(), (std::vector<std::string>{"click", "place"}));
    EXPECT_TRUE(piece->Placed());
    EXPECT_TRUE(piece->InRightPlace());
    EXPECT_EQ(Coords(piece->GetPlaceBoxes()), (std::vector<GridCoord>{{0, 0}, {0, 1}}));
}

TEST_F(Drag, TwoFingersOnTheScreenHoldEveryTouchEvent) {
    const Handle<Shape> piece = run.Piece(1);
    const Vector3 down = Testing::BoardRun::Centre(piece->GetShapeBoxes().front());
    // Two fingers come down together: no pick-up.
    run.Down(down, 0);
    // Both touches arrive before the frame runs, so the board never sees the first finger alone.
    run.Down(down + Vector3(2, 0, 0), 1);
    run.Step();
    EXPECT_FALSE(battle().CtrlShape());
    EXPECT_TRUE(run.NewSounds().empty());
    // Both fingers are lifted and two frames run, so the second part starts with no touch left
    // over.
    run.Up(down, 0);
    run.Up(down, 1);
    run.Step(2);

    // A drag waits while a second finger is down, and the drop waits for the last finger.
    run.Down(down, 0);
    run.Step();
    ASSERT_EQ(battle().CtrlShape(), piece);
    // The position after the pick-up, against which the move with two fingers down is compared.
    const Vector3 lifted = piece->transform().position();
    run.Down(down + Vector3(2, 0, 0), 1);
    run.Step();
    // The dragging finger moves up by one unit while the other is down. The piece must stay
    // exactly where it was, so the comparison is exact.
    run.Move(down + Vector3(0, 1, 0), 0);
    run.Step();
    EXPECT_EQ(piece->transform().position(), lifted);
    // The finger that holds the piece leaves first. The piece stays held until the other finger is
    // lifted too, and the drop is then refused, as the way home shows.
    run.Up(down, 0);
    run.Step();
    EXPECT_EQ(battle().CtrlShape(), piece) << "not dropped while the other finger is down";
    run.Step();
    run.Up(down + Vector3(2, 0, 0), 1);
    run.Step();
    EXPECT_FALSE(battle().CtrlShape());
    StepFor(run, Game::Battle::kShakeHomeSeconds);
    ExpectHome(piece);
}

TEST_F(Drag, ACanceledTouchSendsTheWholePieceHome) {
    // From the tray, and from the board, where the triangles had moved onto their cells.
    for (const bool fromBoard : {false, true}) {
        SCOPED_TRACE(fromBoard);
        const Handle<Shape> piece = run.Piece(1);
        if (fromBoard) {
            // (2, 4) is a valid place but not the solution, so the pass from the board starts with
            // triangles that have left their home positions.
            run.Drag(piece, {2, 4});
            ASSERT_TRUE(piece->Placed());
            run.Step();
        }
        // Hovers over free cells so that a preview is showing, which gives the cancel something to
        // clear.
        const Vector3 at = run.PickAndHover(piece, {0, 0});
        ASSERT_FALSE(battle().LastHighlightBoxes().empty());
        // Cancels finger 0, the default that PickAndHover also uses.
        run.Cancel();
        run.Step();
        EXPECT_FALSE(battle().CtrlShape());
        EXPECT_TRUE(battle().LastHighlightBoxes().empty());
        EXPECT_FALSE(battle().HighLightBoxes().at({0, 0})->gameObject().activeSelf());
        // Checked a single frame after the cancel: unlike a refused drop, a canceled touch puts
        // the piece home at once, without the shake and the glide.
        ExpectHome(piece);
        EXPECT_FALSE(run.BoardCell({2, 4})->Filled());
        // Lifts the same finger after its touch was canceled, and runs a frame before the next
        // pass picks the piece up again.
        run.Up(at);
        run.Step();
    }
}

TEST_F(Drag, ARemovedDecoyCannotBePickedUp) {
    // The level has one decoy, piece 3, and for it the call returns false. The result does not
    // tell whether a decoy was taken out, so the test goes by TouchEnable.
    EXPECT_FALSE(battle().RemoveVirtualShape());
    const Handle<Shape> decoy = run.Piece(3);
    ASSERT_FALSE(decoy->TouchEnable());
    // The touch lands on the decoy's own triangle, so it is the piece that refuses it and not a
    // miss.
    run.Down(Testing::BoardRun::Centre(decoy->GetShapeBoxes().front()));
    run.Step();
    EXPECT_FALSE(battle().CtrlShape());
    EXPECT_TRUE(run.NewSounds().empty());
    EXPECT_EQ(decoy->GetSortingOrder(), 0);
}

TEST_F(Drag, WhileAPopupIsOpenNoTouchIsHandledAndTheTraySortsBelowIt) {
    // Reads the value anew on each call, since it changes while the popup is open.
    const auto traySorting = [&] {
        return battle().shapesboard->GetComponent<Engine::SortingGroup>()->sortingOrder;
    };
    ASSERT_EQ(traySorting(), 1);
    // Builds a bare form under the UI canvas. The type is set right after the component is added
    // and before a frame runs, and that is enough for HasPopForm to see a popup.
    const auto form = [](const char* name, TOOLS::UIFormType type) {
        const auto go = Engine::GameObject::Create(name);
        go->transform().SetParent(&Engine::GameObject::FindWithTag("_UICanvas")->transform(),
                                  false);
        go->AddComponent<Engine::RectTransform>();
        go->AddComponent<TOOLS::BaseUIForm>()->uiType.formType = type;
        return go;
    };
    // A normal form stays open all along and holds nothing up.
    form("Hud", TOOLS::UIFormType::Normal);
    // Shows that an open form alone does not stop touches; the popup type makes the difference.
    run.Step();
    EXPECT_TRUE(battle().TouchEnabled());
    const auto popup = form("Popup", TOOLS::UIFormType::PopUP);
    ASSERT_TRUE(TOOLS::UIManager::GetInstance()->HasPopForm());

    const Handle<Shape> piece = run.Piece(1);
    run.Down(Testing::BoardRun::Centre(piece->GetShapeBoxes().front()));
    // The same frame takes in both the popup and the touch, so the touch must already be refused,
    // and the tray drops from sorting order 1 to -1.
    run.Step();
    EXPECT_FALSE(battle().TouchEnabled());
    EXPECT_EQ(traySorting(), -1);
    EXPECT_FALSE(battle().CtrlShape());
    EXPECT_TRUE(run.NewSounds().empty());
    // Lifts the finger while the popup is still open, so that no second finger is down during the
    // drag at the end, which would hold it up.
    run.Up({0, 0, 0});
    run.Step();

    // Once the popup is gone, touches work again from the next frame on.
    TOOLS::UIManager::GetInstance()->CloseForm(popup->GetComponent<TOOLS::BaseUIForm>());
    run.Step();
    EXPECT_TRUE(battle().TouchEnabled());
    EXPECT_EQ(traySorting(), 1);
    // A full drag to the solution shows that touches work again, beyond what the flag says.
    run.Drag(piece, {0, 0});
    EXPECT_TRUE(piece->InRightPlace());
}

TEST_F(Drag, ATouchBesideEveryPieceDoesNothing) {
    // The view reaches 6.4 units up, so this point is near its top edge, far from the tray panel
    // centred at y -3.5. Down, move and up each get a frame, so each stage is handled without a
    // piece in hand.
    run.Down({3.3f, 6.0f, 0});
    run.Step();
    run.Move({3.0f, 5.0f, 0});
    run.Step();
    run.Up({3.0f, 5.0f, 0});
    run.Step();
    EXPECT_FALSE(battle().CtrlShape());
    EXPECT_TRUE(run.NewSounds().empty());
}

}  // namespace
