/*
 * Checks the marks that tell pieces apart without relying on colour. Helpers look up the mark of a
 * cell through MarkLayer and report its sprite name, whether it shows and whether it sits in the
 * middle of the drawn triangle. The tests turn the preference on either before the level starts or
 * during play, then follow the marks on pieces in the tray, in the hand and on the board, and on
 * hint cells.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/MarkLayer.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progress/GameManager.h"
#include "support/LogCapture.h"

namespace {

using Engine::Handle;
using Engine::Vector3;
using Game::MarkLayer;
using Game::Shape;
using Game::Triangle;

// Three pieces of three colours, each a pair of cells; the board is all three.
constexpr const char* kLevel = R"([
    {"id": 3, "shape": [[0, 0, 0], [0, 1, 1]]},
    {"id": 7, "shape": [[0, 2, 0], [0, 3, 1]]},
    {"id": 11, "shape": [[1, 1, 0], [1, 2, 1]]}])";

// An empty name means that the cell has no mark or that its mark has no sprite yet; the two are
// not told apart.
std::string MarkName(const Handle<Triangle>& cell) {
    const Handle<Engine::SpriteRenderer> mark = MarkLayer::MarkOf(cell);
    return mark && mark->sprite() ? mark->sprite()->name() : "";
}

// Looks at the whole chain of parents, so a mark on a hidden cell counts as hidden even if its own
// object is switched on.
bool MarkShown(const Handle<Triangle>& cell) {
    const Handle<Engine::SpriteRenderer> mark = MarkLayer::MarkOf(cell);
    return mark && mark->gameObject().activeInHierarchy();
}

// The middle of a drawn cell: two thirds of its height from its apex.
Vector3 Middle(const Handle<Triangle>& t) {
    // 0.8660254 is the height of an equilateral triangle of side 1. At scale 0.8 the middle lies
    // about 0.46 from the apex: upwards for a plain cell, downwards for a flipped one.
    const float s = t->transform().lossyScale().y;
    return t->transform().position() +
           Vector3(0.0f, (t->Fliped ? -1.0f : 1.0f) * 2.0f / 3.0f * 0.8660254f * s, 0.0f);
}

// The cell must already have a mark, as the result of MarkOf is used without a check.
void ExpectAtMiddle(const Handle<Triangle>& cell, const std::string& what) {
    const Vector3 mark = MarkLayer::MarkOf(cell)->transform().position();
    const Vector3 middle = Middle(cell);
    EXPECT_NEAR(mark.x, middle.x, 1e-4f) << what;
    EXPECT_NEAR(mark.y, middle.y, 1e-4f) << what;
}

TEST(Marks, EveryCellOfAPieceCarriesItsColoursMarkInTheTrayWhileDraggedAndPlaced) {
    Testing::LogCapture log;
    Testing::BoardRun run({{1, kLevel}});
    // Set before Start, so the marks must be there without a frame being stepped.
    Game::GameManager::GetInstance()->Prefs().ColourBlindMarks = true;
    Game::Battle& battle = run.Start(1);
    std::set<std::string> marks;
    for (const Handle<Shape>& piece : battle.Shapes()) {
        SCOPED_TRACE(piece->GetShapeID());
        for (const Handle<Triangle>& cell : piece->GetShapeBoxes()) {
            EXPECT_TRUE(MarkShown(cell));
            EXPECT_EQ(MarkName(cell), MarkLayer::SpriteName(piece->GetShapeID()));
            ExpectAtMiddle(cell, "in the tray");
            EXPECT_GT(MarkLayer::MarkOf(cell)->sortingOrder,
                      cell->GetSpriteRenderer()->sortingOrder)
                << "drawn over its cell";
        }
        // One name per piece goes into the set, so three entries mean that no two pieces share a
        // mark.
        marks.insert(MarkName(piece->GetShapeBoxes().front()));
    }
    EXPECT_EQ(marks.size(), 3u) << "a mark of its own for each colour";

    const Handle<Shape> piece = run.Piece(7);
    run.PickAndHover(piece, {0, 2});
    // Read while the piece is still held: the mark has to move with its cell rather than stay in
    // the tray.
    ExpectAtMiddle(piece->GetShapeBoxes().front(), "while dragged");
    run.Up(Testing::BoardRun::Centre(run.BoardCell({0, 2})));
    run.Step();
    ASSERT_TRUE(piece->Placed());
    for (const Handle<Triangle>& cell : piece->GetShapeBoxes()) {
        EXPECT_TRUE(MarkShown(cell));
        ExpectAtMiddle(cell, "placed");
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST(Marks, TheHintShowsTheMarkOfThePieceItShows) {
    Testing::BoardRun run({{1, kLevel}});
    Game::GameManager::GetInstance()->Prefs().ColourBlindMarks = true;
    Game::Battle& battle = run.Start(1);
    battle.GetTips();
    run.Step();
    // Whose solution cell each board cell is.
    const auto owner = [](Game::GridCoord c) { return c.row == 1 ? 11 : c.col < 2 ? 3 : 7; };
    // The test does not fix which piece the hint picks; it derives the expected mark from the
    // coordinate and counts the active cells instead.
    int hinted = 0;
    for (const auto& [coord, tip] : battle.TipsBoxes()) {
        // TipsBoxes also holds cells that the current hint does not use. These are inactive, and
        // their marks must be hidden with them.
        if (!tip->gameObject().activeSelf()) {
            EXPECT_FALSE(MarkShown(tip));
            continue;
        }
        ++hinted;
        EXPECT_TRUE(MarkShown(tip));
        EXPECT_EQ(MarkName(tip), MarkLayer::SpriteName(owner(coord)));
        ExpectAtMiddle(tip, "on the hint");
    }
    EXPECT_EQ(hinted, 2) << "one piece's two cells";
}

TEST(Marks, WithThePreferenceOffNoneShowsAndTurningItOnShowsThemAtTheNextFrame) {
    Testing::LogCapture log;
    Testing::BoardRun run({{1, kLevel}});
    Game::Battle& battle = run.Start(1);
    // The same cell is kept through all the switching, so the marks must appear and vanish on
    // existing pieces without the level being started again.
    const Handle<Triangle> cell = run.Piece(3)->GetShapeBoxes().front();
    EXPECT_FALSE(MarkShown(cell));
    EXPECT_EQ(MarkName(cell), "") << "no mark sprite is even taken";
    EXPECT_FALSE(battle.Marks().shown());
    Game::GameManager::GetInstance()->Prefs().ColourBlindMarks = true;
    run.Step();
    EXPECT_TRUE(MarkShown(cell));
    // The sprite's name ends in the piece's id, 3 here.
    EXPECT_EQ(MarkName(cell), "mark_3");
    // Turning it off is likewise taken up after one frame. Only visibility is checked then, so the
    // mark may keep its sprite.
    Game::GameManager::GetInstance()->Prefs().ColourBlindMarks = false;
    run.Step();
    EXPECT_FALSE(MarkShown(cell));
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
