/*
 * Checks how the pieces of a level are packed into the tray: the scale and grid size chosen, the
 * gaps between pieces, the centring on the panel and the silhouettes laid beneath. Except for the
 * plain scale calculation, each test writes a level as JSON text, has a BoardRun build it and then
 * reads the result from the Battle. Expected places are worked out from the triangle lattice times
 * the tray's scale, mostly as differences between two cells, so the centring shift drops out. A
 * LogCapture is set up before the run wherever messages matter, because packing reports its
 * trouble during the build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/GameDefine.h"
#include "board/Shape.h"
#include "board/TrayFit.h"
#include "board/TrayView.h"
#include "board/Triangle.h"
#include "engine/core/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"

namespace {

using Engine::Handle;
using Engine::Vector3;
using Game::GridCoord;
using Game::Shape;
using Game::Triangle;

// A level of n decoys of one unflipped triangle each.
std::string Singles(int n) {
    std::string level = "[";
    for (int id = 1; id <= n; ++id) {
        // Doubled braces are fmt's escape for literal ones. The comma goes in front of every
        // record but the first, so the array has no trailing comma: two pieces give [{...},{...}].
        level += fmt::format(R"({}{{"id": {}, "real": 0, "shape": [[0, 0, 0]]}})",
                             id > 1 ? "," : "", id);
    }
    return level + "]";
}

// A record's cells [row, col, flip] with the grid's own flag, as JSON.
std::string Cells(const std::vector<GridCoord>& cells) {
    std::string out = "[";
    // The flag is asked of GridCoord rather than written by hand, so the piece lists below need
    // only row and column and cannot disagree with the grid.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out += fmt::format("{}[{}, {}, {}]", i ? ", " : "", cells[i].row, cells[i].col,
                           cells[i].Fliped() ? 1 : 0);
    }
    return out + "]";
}

// Only x and y are compared; a difference in depth does not fail the check.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

// The three corners of a drawn cell in the world: its apex and the two ends of its flat edge.
std::vector<Vector3> Corners(const Handle<Triangle>& t) {
    const Vector3 apex = t->transform().position();
    // The world scale is the side length, as a cell is one unit wide before scaling. The height is
    // the side times half the root of three, upward for an unflipped cell and downward for a
    // flipped one: at scale 0.25 the flat edge lies about 0.217 from the apex and its ends 0.125
    // to either side.
    const float s = t->transform().lossyScale().x;
    const float h = (t->Fliped ? -0.8660254f : 0.8660254f) * s;
    return {apex, apex + Vector3(-0.5f * s, h, 0), apex + Vector3(0.5f * s, h, 0)};
}

// The piece counts sit on both sides of each change of scale: 3 and 4, 6 and 7, 8 and 9. Rows stay
// at 6 up to six pieces, then equal the count in the cases of 7, 8 and 9, and are 12 for fifteen.
TEST(Tray, ScaleAndGridFollowTheNumberOfPiecesAndTheCamera) {
    struct Case {
        int pieces;
        float factor;
        int rows;
    };
    const std::vector<Case> cases = {{1, 0.5f, 6}, {3, 0.5f, 6}, {4, 0.35f, 6}, {6, 0.35f, 6},
                                     {7, 0.3f, 7}, {8, 0.3f, 8}, {9, 0.25f, 9}, {15, 0.25f, 12}};
    for (const Case& c : cases) {
        for (const float camera : {6.4f, 3.2f}) {
            SCOPED_TRACE(fmt::format("{} pieces, camera size {}", c.pieces, camera));
            Testing::LogCapture log;
            Testing::BoardRun run({{1, Singles(c.pieces)}});
            Testing::BattleSceneOptions options;
            options.cameraSize = camera;
            Game::Battle& battle = run.Start(1, options);
            // The factors hold for a camera size of 6.4 and shrink with the view: at 3.2, four
            // pieces get 0.35 * 0.5 = 0.175. Rows and columns do not depend on the camera.
            const float s = c.factor * (camera / 6.4f);
            EXPECT_EQ(battle.shapesboard->transform().localScale(), (Vector3{s, s, s}));
            EXPECT_EQ(battle.PlaceRow(), c.rows);
            EXPECT_EQ(battle.PlaceCol(), 24);
            EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        }
    }
}

// Calls the calculation directly, without a scene, with 0.25 as the scale chosen by the piece
// count.
TEST(TrayFit, TheCountsScaleOnATallScreenAndThePanelFilledUpToTheBoardsScaleOnAWideOne) {
    struct Case {
        const char* what;
        bool fill;
        Engine::Vector2 sizeAtOne;
        Engine::Vector2 panel;
        float maxScale;
        float scale;
    };
    // When filling, the tighter of the two panel ratios wins, capped by the board's scale. A 10 by
    // 5 tray in a 4 by 3 panel gives min(0.4, 0.6) = 0.4; a 2 by 2 tray would reach 1.5 but is
    // held at 0.8. Without filling, 0.25 stays even though 20 * 0.25 = 5 is wider than the panel's
    // 4. An empty drawing has no ratio to compute, so it also keeps the count's scale.
    const Case cases[] = {
        {"tall: the count's scale, even if the tray is larger", false, {20, 10}, {4, 3}, 1, 0.25f},
        {"wide, held by the width", true, {10, 5}, {4, 3}, 1, 0.4f},
        {"wide, held by the height", true, {5, 10}, {4, 3}, 1, 0.3f},
        {"wide, held by the board's scale", true, {2, 2}, {4, 3}, 0.8f, 0.8f},
        {"wide with nothing drawn: the count's scale", true, {0, 0}, {4, 3}, 1, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(Game::TrayFit::ScaleFor(0.25f, c.sizeAtOne, c.panel, c.fill, c.maxScale),
                        c.scale);
    }
}

// The world rectangle of the tray's drawing and of its panel: middle and size.
struct Placed {
    Vector3 centre;
    Engine::Vector2 size;
};

Placed TrayOf(Game::Battle& battle) {
    return {Game::GameDefine::GetCenter(battle.shapesboard),
            Game::TrayView::DrawnSize(battle.shapesboard)};
}

Placed PanelOf(Game::Battle& battle) {
    // Corners 0 and 2 are diagonal opposites, lower left and upper right, so half their sum is the
    // middle and their difference the size. This holds for a panel that is not rotated.
    const auto corners = battle.shapePanel->GetWorldCorners();
    return {(corners[0] + corners[2]) * 0.5f,
            {corners[2].x - corners[0].x, corners[2].y - corners[0].y}};
}

// Follows one running battle through a turn of the screen and back, so it covers refitting a tray
// that is already packed as well as the first fit. The panel is moved off the middle in x, so a
// tray centred on the screen instead would fail.
TEST(Tray, ItsMiddleLiesOnItsPanelAndOnAWideScreenItFillsThePanelUpToTheBoardsScale) {
    Testing::LogCapture log;
    Testing::BoardRun run({{1, Singles(4)}});
    Testing::BattleSceneOptions options;
    options.shapePanelX = 1.5f;
    options.chessboardScale = 10.0f;  // the panel, not the board, holds the tray
    Game::Battle& battle = run.Start(1, options);
    const float countScale = 0.35f;
    EXPECT_FLOAT_EQ(battle.shapesboard->transform().localScale().x, countScale);
    ExpectNear(TrayOf(battle).centre, PanelOf(battle).centre, "centred on the panel");

    // Turned: the tray grows until it touches two sides of the panel, still in its middle.
    struct Turned {
        // Ties the wide size to a scope. The destructor puts the design size back even if the
        // block is left early, so neither the last part of this test nor later tests run on a
        // turned screen.
        Turned() { Engine::Screen::SetSize(1280, 720); }
        ~Turned() {
            Engine::Screen::SetSize(Engine::Screen::kDesignWidth, Engine::Screen::kDesignHeight);
        }
    };
    {
        const Turned turned;
        // The tray is checked after a frame has run, since setting the screen size alone does not
        // step the game.
        run.Step();
        const Placed tray = TrayOf(battle);
        const Placed panel = PanelOf(battle);
        ExpectNear(tray.centre, panel.centre, "centred on the panel turned");
        // The larger ratio being 1 means that the tray touches the panel on one axis and does not
        // stick out on the other.
        EXPECT_NEAR(std::max(tray.size.x / panel.size.x, tray.size.y / panel.size.y), 1.0f, 1e-3f)
            << "it fills the panel";
        EXPECT_GT(battle.shapesboard->transform().localScale().x, countScale);
        for (const Handle<Shape>& piece : battle.Shapes()) {
            // OriginPosition is a world position, so it has to be renewed whenever the tray is
            // scaled or moved; otherwise a piece would have its home at a place the tray has left.
            ExpectNear(piece->OriginPosition, piece->transform().position(), "home goes along");
        }
    }
    // And back: as it was packed.
    run.Step();
    EXPECT_NEAR(battle.shapesboard->transform().localScale().x, countScale, 1e-5f);
    ExpectNear(TrayOf(battle).centre, PanelOf(battle).centre, "on the panel again");
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// Compares every corner of every piece with those of all the others. A shared cell, edge or corner
// would each put two corners at the same point, so one distance check covers all three.
TEST(Tray, PiecesNeverShareACellAnEdgeOrACorner) {
    // The shapes are deliberately uneven: some start away from (0, 0), and some list a first cell
    // that is not their lowest row or column, so the packing must cope with offsets in either
    // direction.
    const std::vector<std::vector<GridCoord>> pieces = {
        {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}},
        {{0, 1}, {0, 2}},
        {{2, 0}, {1, 0}, {1, 1}},
        {{0, 0}},
        {{0, 3}, {0, 4}, {0, 5}, {1, 4}},
        {{3, 3}, {2, 3}, {2, 4}, {2, 2}, {1, 3}},
        {{0, 1}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}},
        {{5, 5}, {5, 6}, {4, 6}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
    };
    std::string level = "[";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        level += fmt::format(R"({}{{"id": {}, "real": 0, "shape": {}}})", i ? "," : "", i + 1,
                             Cells(pieces[i]));
    }
    level += "]";
    Testing::LogCapture log;
    Testing::BoardRun run({{1, level}});
    Game::Battle& battle = run.Start(1);
    EXPECT_TRUE(log.errors().empty());
    // Read from the built tray instead of being assumed, so the bound below follows the scale that
    // ten pieces receive.
    const float side = battle.shapesboard->transform().localScale().x;
    // Corners of cells lie on the lattice, so corners of two pieces that do not touch are at
    // least one side apart.
    const auto& shapes = battle.Shapes();
    float nearest = 1e9f;
    for (std::size_t a = 0; a < shapes.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a piece with itself, which
        // would give a distance of zero.
        for (std::size_t b = a + 1; b < shapes.size(); ++b) {
            for (const auto& ta : shapes[a]->GetShapeBoxes()) {
                for (const auto& tb : shapes[b]->GetShapeBoxes()) {
                    for (const Vector3& p : Corners(ta)) {
                        for (const Vector3& q : Corners(tb)) {
                            nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
                        }
                    }
                }
            }
        }
    }
    // The one percent of slack absorbs float rounding. At a side of 0.25 the bound is 0.2475,
    // still far from the zero of touching corners.
    EXPECT_GE(nearest, 0.99f * side);
}

TEST(Tray, EachPieceTakesTheFirstFitFromTheAnchorOfThePieceBefore) {
    // The first piece (kept first by the deal of two) reaches down a row, so its first cell can
    // only sit on row 1: (1, 0). The single triangle after it would fit at (0, 4), but the
    // search goes on from (1, 0) and finds (1, 3).
    Testing::BoardRun run({{1, R"([{"id": 1, "real": 0, "shape": [[1, 0, 1], [0, 0, 0]]},
                                 {"id": 2, "real": 0, "shape": [[0, 0, 0]]}])"}});
    Game::Battle& battle = run.Start(1);
    // The expected place depends on piece 1 being packed first, so the test stops here if the
    // order differs.
    ASSERT_EQ(battle.Shapes().front()->GetShapeID(), 1);
    const float s = battle.shapesboard->transform().localScale().x;
    const Vector3 first = run.Piece(1)->GetShapeBoxes().front()->transform().position();
    const Vector3 second = run.Piece(2)->GetShapeBoxes().front()->transform().position();
    // Taking the offset between two lattice cells and scaling it leaves out where the tray was
    // centred. A search restarted from the origin would give the offset from (1, 0) to (0, 4)
    // instead.
    const Vector3 expected = (Vector3(Triangle::GetTrianglePosition(1, 3)) -
                              Vector3(Triangle::GetTrianglePosition(1, 0))) *
                             s;
    ExpectNear(second - first, expected, "second anchor relative to the first");
}

// Two pieces start with 6 rows and 24 columns. The band is wider than 24 columns, so more rows
// cannot help: the grid reaches 12 rows before it widens to 26. The tall piece needs only more
// rows, ends at 8 and leaves the columns at 24.
TEST(Tray, APieceThatDoesNotFitGrowsTheGridByRowsThenByColumns) {
    std::vector<GridCoord> band;
    for (int c = 0; c < 26; ++c) {
        band.emplace_back(0, c);
    }
    std::vector<GridCoord> tall;
    for (int r = 0; r < 7; ++r) {
        tall.emplace_back(r, 0);
    }
    struct Case {
        const char* what;
        std::vector<GridCoord> cells;
        int rows;
        int cols;
    };
    const std::vector<Case> cases = {{"a band of 26 cells", band, 12, 26},
                                     {"seven rows tall", tall, 8, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::LogCapture log;
        // The single triangle after the big piece stays unplaced in the failing passes too, and
        // lands next to it once the big piece fits: the last pass started again from (0, 0).
        Testing::BoardRun run({{1, fmt::format(R"([{{"id": 1, "real": 0, "shape": {}}},
                                                 {{"id": 2, "real": 0, "shape": [[0, 0, 0]]}}])",
                                               Cells(c.cells))}});
        Game::Battle& battle = run.Start(1);
        EXPECT_EQ(battle.PlaceRow(), c.rows);
        EXPECT_EQ(battle.PlaceCol(), c.cols);
        const Handle<Shape> big = battle.Shapes().front();
        ASSERT_EQ(big->GetShapeID(), 1);
        const float s = battle.shapesboard->transform().localScale().x;
        // The big piece's first cell is on (0, 0); the triangle on the first free cell after
        // the big piece's margin in row 0, or on row 1's first free one for the band.
        const GridCoord single = c.cells.size() == 26 ? GridCoord{2, 0} : GridCoord{0, 4};
        ExpectNear(run.Piece(2)->GetShapeBoxes().front()->transform().position() -
                       big->GetShapeBoxes().front()->transform().position(),
                   (Vector3(Triangle::GetTrianglePosition(single.row, single.col)) -
                    Vector3(Triangle::GetTrianglePosition(0, 0))) *
                       s,
                   "the single triangle");
        // Growing the grid is a normal part of packing, so it must not be logged as an error when
        // every piece lands in the end.
        EXPECT_TRUE(log.errors().empty());
        // Only a development build tells about the passes.
        const std::string grown = "形状未填充满，扩充行数至" + std::to_string(c.rows);
        int passes = 0;
        for (const std::string& line : log.Lines(Engine::LogLevel::Info)) {
            // A search with rfind from position 0 can only match at the start of the line, so this
            // counts the lines that begin with the pass message.
            passes += line.rfind("本轮填充次数:", 0) == 0 ? 1 : 0;
        }
#ifdef FACETS_DEV_BUILD
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, grown));
        // At least one pass fails and a last one succeeds, hence two or more.
        EXPECT_GE(passes, 2);
#else
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, grown));
        EXPECT_EQ(passes, 0);
#endif
    }
}

// Here growth runs to both limits without success. The build must then finish with a single error
// and leave the other piece usable, instead of looping or giving up on the level.
TEST(Tray, APieceThatCanNeverFitIsReportedAndTheRestOfTheLevelStaysPlayable) {
    Testing::LogCapture log;
    // Piece 7 spans thirteen rows, one more than the tray ever has.
    Testing::BoardRun run({{4, R"([{"id": 7, "real": 0, "shape": [[0, 0, 0], [12, 0, 0]]},
                                 {"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}])"}});
    Game::Battle& battle = run.Start(4);
    EXPECT_EQ(battle.PlaceRow(), 12);
    EXPECT_EQ(battle.PlaceCol(), Game::Battle::kMaxTrayCols);
    // Stops before the first entry is read if there is none, and also shows that the repeated
    // passes do not each log the failure.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("level_4: piece 7 does not fit in the tray"), std::string::npos)
        << log.errors()[0];
    const Handle<Shape> stray = run.Piece(7);
    // Even the piece left out of the grid gets a home that matches where it stands.
    EXPECT_EQ(stray->OriginPosition, stray->transform().position());

    // Piece 7 is a decoy, so placing piece 1, the only real one, is enough to win.
    run.Drag(run.Piece(1), {0, 0});
    EXPECT_TRUE(run.Piece(1)->InRightPlace());
    run.Step();
    EXPECT_EQ(run.wins(), 1);
}

// The tray object starts at two different places and must end up centred on the same panel, so its
// starting position has no effect on the result.
TEST(Tray, TheGroupIsCentredOnThePanelAndEveryHomeIsRecorded) {
    for (const Vector3 tray : {Vector3{0, 0, 0}, Vector3{1.0f, -2.0f, 0}}) {
        SCOPED_TRACE(tray.x);
        Testing::BoardRun run({{1, R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1], [1, 1, 0]]},
                                     {"id": 2, "shape": [[0, 2, 0], [0, 3, 1]]},
                                     {"id": 3, "real": 0, "shape": [[0, 0, 0]]},
                                     {"id": 4, "shape": [[1, 2, 1], [1, 3, 0]]}])"}});
        Testing::BattleSceneOptions options;
        options.shapesboard = tray;
        options.shapePanelY = -3.25f;
        Game::Battle& battle = run.Start(1, options);
        ExpectNear(Game::GameDefine::GetCenter(battle.shapesboard), {0.0f, -3.25f, 0.0f},
                   "centre of the pieces");
        for (const Handle<Shape>& piece : battle.Shapes()) {
            // Homes and cell positions must be recorded after the group has been centred. Recorded
            // earlier, they would be off by the centring shift.
            EXPECT_EQ(piece->OriginPosition, piece->transform().position());
            // The sizes are checked first because the loop indexes both lists with the same i.
            ASSERT_EQ(piece->GetWorldPoses().size(), piece->GetShapeBoxes().size());
            for (std::size_t i = 0; i < piece->GetShapeBoxes().size(); ++i) {
                EXPECT_EQ(piece->GetWorldPoses()[i],
                          piece->GetShapeBoxes()[i]->transform().position());
            }
            EXPECT_EQ(piece->GetSortingOrder(), 0);
            EXPECT_FALSE(piece->Placed());
        }
    }
}

TEST(Tray, SilhouettesAreLaidOnePerFrameUnderTheirPieces) {
    Testing::LogCapture log;
    Testing::BoardRun run({{1, R"([{"id": 3, "shape": [[0, 0, 0], [0, 1, 1], [1, 1, 0]]},
                                 {"id": 8, "real": 0, "shape": [[0, 0, 0], [0, 1, 1]]}])"}});
    Game::Battle& battle = run.Start(1);
    const auto& shapes = battle.Shapes();
    // Names are taken from the order of Shapes() and not from the ids, since the silhouettes are
    // laid in that order.
    const std::string first = shapes[0]->gameObject().name() + "_bg";
    const std::string second = shapes[1]->gameObject().name() + "_bg";
    // The first at the end of the build's frame, the next at the end of the frame after.
    EXPECT_TRUE(Engine::GameObject::Find(first));
    EXPECT_FALSE(Engine::GameObject::Find(second));
    run.Step();
    ASSERT_TRUE(Engine::GameObject::Find(second));
    run.Step(2);

    const int defaultLayer = Engine::LayerMask::NameToLayer("Default");
    for (const Handle<Shape>& piece : shapes) {
        const auto bg = Engine::GameObject::Find(piece->gameObject().name() + "_bg");
        ASSERT_TRUE(bg);
        // The silhouette hangs on the tray and not on its piece, so it scales with the tray but
        // stays behind when the piece is dragged off. Its own scale is one, as the tray already
        // supplies the size.
        EXPECT_EQ(bg->transform().parent().Get(), &battle.shapesboard->transform());
        EXPECT_EQ(bg->transform().localScale(), Vector3::One());
        EXPECT_EQ(bg->transform().position(), piece->OriginPosition);
        const auto& triangles = piece->GetShapeBoxes();
        ASSERT_EQ(bg->transform().childCount(), static_cast<int>(triangles.size()));
        // Child i is compared with triangle i, so the silhouette's cells must be created in the
        // order of the piece's triangles.
        for (int i = 0; i < bg->transform().childCount(); ++i) {
            const auto& cell = bg->transform().GetChild(i)->gameObject();
            EXPECT_EQ(cell.GetComponent<Engine::SpriteRenderer>()->color(), Engine::Color::Black());
            EXPECT_EQ(cell.layer(), defaultLayer);
            EXPECT_EQ(cell.transform().localScale(), Vector3::One());
            // Drawn right under the piece's own triangle.
            ExpectNear(cell.transform().position(), triangles[i]->transform().position(),
                       "silhouette cell");
        }
    }
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
