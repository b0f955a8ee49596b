/*
 * Starts battles from small level texts through BoardRun and checks what was built: board cells,
 * their highlight and hint layers, borders, pieces, placement and deal order. A level is a JSON
 * list of records with an id, an optional real flag and cells given as row, column and flip; the
 * number paired with the text is the one passed to Start. The BattleBuild tests cover the board,
 * the deal and levels that fail to load, the PieceBuild tests the outlines, piece placement and
 * drawing. Tests that compare several levels make a new BoardRun for each case, so no objects
 * carry over between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/Border.h"
#include "board/GameDefine.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "board/level/FixedShuffle.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"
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

// Two neighbouring triangles make the real piece, so the board has two cells with one shared edge.
// The decoy's cell (3, 4) must not appear on the board. Both follow the grid's rule, flip 1 where
// row plus column is odd.
constexpr const char* kPairAndDecoy =
    R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}, {"id": 2, "real": 0, "shape": [[3, 4, 1]]}])";

// A shared edge has no border on either side, so n triangles with s shared edges give 3n - 2s. The
// pair gives 6 - 2 = 4, a row of four 12 - 6 = 6.
int BorderCount(const std::vector<Handle<Triangle>>& cells) {
    int n = 0;
    for (const Handle<Triangle>& c : cells) {
        n += static_cast<int>(c->borders.size());
    }
    return n;
}

// A missing sprite becomes a readable name, so the comparison fails with a message instead of
// following a null pointer.
std::string SpriteName(const Handle<Triangle>& t) {
    const auto sprite = t->GetSpriteRenderer()->sprite();
    return sprite ? sprite->name() : "<none>";
}

// Centring and scaling are float arithmetic, so positions are compared with a tolerance. The text
// names the failing item, since these checks are reached from loops.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST(BattleBuild, CountsCellsLayersBordersAndPiecesByTheLevelRules) {
    struct Case {
        const char* what;
        const char* level;
        std::vector<GridCoord> boardCells;  // in board order
        int boardBorders;
        std::vector<std::pair<int, int>> pieces;  // id and triangle count, in file order
    };
    // Decoys may lie on a cell that a real piece covers, as ids 1 and 2 do in the second case,
    // because they add nothing to the board. An empty shape gives no piece at all, while a shape
    // whose cells are all of the wrong length still gives a piece with zero triangles.
    const std::vector<Case> cases = {
        {"one real pair and a decoy", kPairAndDecoy, {{0, 0}, {0, 1}}, 4, {{1, 2}, {2, 1}}},
        {"a record without real is real; real 2 and -1 are decoys",
         R"([{"id": 1, "shape": [[0, 0, 0]]}, {"id": 2, "real": 2, "shape": [[0, 0, 0]]},
             {"id": 3, "real": -1, "shape": [[1, 1, 0]]}])",
         {{0, 0}},
         3,
         {{1, 1}, {2, 1}, {3, 1}}},
        {"an empty shape is skipped; cells of other lengths give a piece without triangles",
         R"([{"id": 1, "shape": [[0, 0, 0]]}, {"id": 2, "shape": []}, {"id": 3, "shape": [[1, 2]]}])",
         {{0, 0}},
         3,
         {{1, 1}, {3, 0}}},
        {"inner arrays of two or four values are ignored",
         R"([{"id": 4, "shape": [[0, 0, 0], [4, 5], [4, 5, 1, 0], [0, 1, 1]]}])",
         {{0, 0}, {0, 1}},
         4,
         {{4, 2}}},
        {"two real records give A's cells, then B's",
         R"([{"id": 1, "shape": [[1, 1, 0], [0, 1, 1]]}, {"id": 2, "shape": [[0, 0, 0], [1, 0, 1]]}])",
         {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
         6,
         {{1, 2}, {2, 2}}},
        {"a row of four",
         R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]},
                             {"id": 2, "shape": [[0, 2, 0], [0, 3, 1]]}])",
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
         6,
         {{1, 2}, {2, 2}}},
        {"an empty list builds nothing", "[]", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before the run, so lines logged while the run is set up are captured too.
        Testing::LogCapture log;
        Testing::BoardRun run({{3, c.level}});
        Game::Battle& battle = run.Start(3);
        std::vector<GridCoord> cells;
        for (const Handle<Triangle>& t : battle.ChessboardBoxes()) {
            cells.push_back(t->rowAndCol);
        }
        EXPECT_EQ(cells, c.boardCells);
        // The three layer containers hold one entry per board cell, so decoy cells must not show
        // up in them either.
        EXPECT_EQ(battle.ChessboardBoxColles().size(), c.boardCells.size());
        EXPECT_EQ(battle.HighLightBoxes().size(), c.boardCells.size());
        EXPECT_EQ(battle.TipsBoxes().size(), c.boardCells.size());
        EXPECT_EQ(BorderCount(battle.ChessboardBoxes()), c.boardBorders);
        std::vector<std::pair<int, int>> pieces;
        for (const Handle<Shape>& s : battle.Shapes()) {
            pieces.emplace_back(s->GetShapeID(), static_cast<int>(s->GetShapeBoxes().size()));
        }
        // Pieces are dealt in shuffled order. Sorting by id makes them comparable, and it matches
        // the file order because the cases list their ids in rising order.
        std::sort(pieces.begin(), pieces.end());
        EXPECT_EQ(pieces, c.pieces);
        // GoogleTest evaluates the streamed message only on failure, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    }
}

// Only a missing flag or 1 makes a piece real. The values 2 and -1 show that it is not a test for
// non-zero, and flip 2 does the same for the cells. The two decoys may share cell (0, 0), while
// the real pieces keep to separate cells.
TEST(BattleBuild, RealFlagsAndCellFlipsAreReadAsTheFileGivesThem) {
    Testing::BoardRun run({{1, R"([{"id": 1, "shape": [[4, 4, 2]]},
                                 {"id": 2, "real": 2, "shape": [[0, 0, 0]]},
                                 {"id": 3, "real": -1, "shape": [[0, 0, 0]]},
                                 {"id": 5, "real": 1, "shape": [[0, 1, 1]]}])"}});
    run.Start(1);
    EXPECT_TRUE(run.Piece(1)->Real);
    EXPECT_FALSE(run.Piece(2)->Real);
    EXPECT_FALSE(run.Piece(3)->Real);
    EXPECT_TRUE(run.Piece(5)->Real);
    // Only flip 1 points up.
    EXPECT_FALSE(run.BoardCell({4, 4})->Fliped);
    EXPECT_FALSE(run.Piece(1)->GetShapeBoxes().front()->Fliped);
    EXPECT_TRUE(run.BoardCell({0, 1})->Fliped);
    // The triangle keeps the coordinates from the file, although the piece itself is laid out
    // around its own centre.
    EXPECT_EQ(run.Piece(1)->GetShapeBoxes().front()->rowAndCol, (GridCoord{4, 4}));
}

// Whatever the reason, a bad level leaves an empty board and exactly one error line that names the
// level. A fault found in a later record must also leave nothing of the earlier ones: in level 6
// the first piece is valid and is still not built.
TEST(BattleBuild, ALevelThatCannotBeReadBuildsNothingAndSaysWhy) {
    struct Case {
        const char* what;
        int level;
        const char* logged;
    };
    // Level 9 is absent from the run below. In level 5 both pieces are real and claim (0, 1). In
    // level 6 cell (1, 2) has an odd sum and needs flip 1; in level 7 cell (0, 0) has an even sum
    // and needs flip 0, which shows that decoys are checked as well.
    const std::vector<Case> cases = {
        {"no asset for the level", 9, "level_9"},
        {"not a JSON array", 2, "level_2: not a level file"},
        {"not JSON", 4, "level_4: not a level file"},
        {"two real pieces share a board cell", 5, "level_5: board cell (0, 1) is repeated"},
        {"a flag against the grid's rule", 6, "level_6: cell (1, 2) of piece 2 has flip 0"},
        {"a decoy's flag against the grid's rule", 7, "level_7: cell (0, 0) of piece 3 has flip 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::LogCapture log;
        // All the texts are loaded for each case, but only the level of the case is started, so
        // the single error must come from that one.
        Testing::BoardRun run({{2, R"({"id": 1, "shape": [[0, 0, 0]]})"},
                               {4, "[{"},
                               {5, R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]},
                                      {"id": 2, "shape": [[0, 1, 1], [0, 2, 0]]}])"},
                               {6, R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]},
                                      {"id": 2, "shape": [[1, 1, 0], [1, 2, 0]]}])"},
                               {7, R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]},
                                      {"id": 3, "real": 0, "shape": [[0, 0, 1]]}])"}});
        Game::Battle& battle = run.Start(c.level);
        // Stepping on before the checks gives late building or a repeated error the chance to
        // show.
        run.Step(3);
        EXPECT_TRUE(battle.ChessboardBoxes().empty());
        EXPECT_TRUE(battle.Shapes().empty());
        // The search by name also finds an object left in the scene that the battle's own lists do
        // not hold.
        EXPECT_FALSE(Engine::GameObject::Find("1_bg"));
        // The count is asserted, not just expected, because the next line reads the first entry.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(c.logged), std::string::npos) << log.errors()[0];
        // The start sequence still completes: the tray's sorting group is known.
        EXPECT_FALSE(battle.CheckHasVirtualShape());
    }
}

TEST(BattleBuild, APieceTemplateWithoutAShapeIsOneErrorLineAndTheBoardIsStillBuilt) {
    Testing::LogCapture log;
    Testing::BoardRun run({{1, kPairAndDecoy}});
    std::string scene = Testing::BoardRun::SceneText({});
    const std::string piece = R"("shapePrefab": {"template": "board/Piece"})";
    // If the scene text no longer holds this exact string, find returns npos and replace throws,
    // so the test cannot pass on an unchanged scene.
    scene.replace(scene.find(piece), piece.size(),
                  R"("shapePrefab": {"template": "board/BoardCell0"})");
    run.StartScene(1, scene);
    Game::Battle& battle = run.battle();
    EXPECT_TRUE(battle.Shapes().empty());
    EXPECT_EQ(battle.ChessboardBoxes().size(), 2u);
    // The level has two pieces but gives one line: the fault is reported once and not for each
    // piece.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("the piece template has no Game.Shape"), std::string::npos)
        << log.errors()[0];
}

// Each board cell has two companions found under its coordinates, one for highlighting and one for
// hints. They match the cell in place, flip and sprite, but start hidden, lie on another layer and
// differ from each other in parent, sorting order, alpha and animation.
TEST(BattleBuild, LayerCellsAreHiddenNeutralCopiesOfTheBoardCells) {
    Testing::BoardRun run({{1, kPairAndDecoy}});
    Testing::BattleSceneOptions options;
    options.highLightColorA = 0.3f;
    Game::Battle& battle = run.Start(1, options);
    const int box = Engine::LayerMask::NameToLayer("Box");
    const int shadow = Engine::LayerMask::NameToLayer("Shadow");
    for (const Handle<Triangle>& cell : battle.ChessboardBoxes()) {
        // Sprites are named by piece id and flip, and 0 stands in the id's place for a cell that
        // no piece colours yet.
        const std::string neutral = cell->Fliped ? "0_1" : "0_0";
        EXPECT_EQ(SpriteName(cell), neutral);
        EXPECT_EQ(cell->gameObject().layer(), box);
        // at() throws when a board cell has no companion, so a missing layer cell fails the test
        // here.
        const Handle<Triangle> h = battle.HighLightBoxes().at(cell->rowAndCol);
        const Handle<Triangle> t = battle.TipsBoxes().at(cell->rowAndCol);
        for (const Handle<Triangle>& layer : {h, t}) {
            EXPECT_FALSE(layer->gameObject().activeSelf());
            EXPECT_EQ(layer->gameObject().layer(), shadow);
            EXPECT_EQ(SpriteName(layer), neutral);
            EXPECT_EQ(layer->rowAndCol, cell->rowAndCol);
            EXPECT_EQ(layer->Fliped, cell->Fliped);
            EXPECT_EQ(layer->transform().localPosition(), cell->transform().localPosition());
        }
        EXPECT_EQ(h->transform().parent()->gameObject().name(), "Highlightboard");
        EXPECT_EQ(t->transform().parent()->gameObject().name(), "Tipsboard");
        EXPECT_EQ(h->GetSpriteRenderer()->sortingOrder, Game::GameDefine::HIGHLIGHT_SORTING_ORDER);
        EXPECT_EQ(t->GetSpriteRenderer()->sortingOrder, Game::GameDefine::TIPS_SORTING_ORDER);
        // The alpha from the scene options reaches the highlight layer only; the hint layer stays
        // opaque.
        EXPECT_FLOAT_EQ(h->GetSpriteRenderer()->color().a, 0.3f);
        EXPECT_FLOAT_EQ(t->GetSpriteRenderer()->color().a, 1.0f);
        EXPECT_FALSE(h->animator);
        // Asserted because the next line follows the pointer.
        ASSERT_TRUE(t->animator);
        EXPECT_EQ(t->animator->runtimeAnimatorController(), battle.tipsAniController);
        EXPECT_EQ(t->tipsAniHash, Engine::Animator::StringToHash("Tips"));
    }
}

// The centring shift is applied to the cells inside the board, while the board object itself sits
// exactly on gps. The centre therefore stays on gps when the board is scaled around that point,
// which the run at 0.8 confirms.
TEST(BattleBuild, TheBoardIsCentredOnGpsBeforeAndAfterItsScale) {
    const char* level = R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1], [1, 1, 0]]},
                            {"id": 2, "shape": [[1, 2, 1], [1, 3, 0], [0, 2, 0]]}])";
    for (const float scale : {1.0f, 0.8f}) {
        SCOPED_TRACE(scale);
        Testing::BoardRun run({{1, level}});
        Testing::BattleSceneOptions options;
        options.chessboardScale = scale;
        // A place away from the origin, so a board that was never moved would fail.
        options.gps = {0.4f, 2.0f, 0.0f};
        Game::Battle& battle = run.Start(1, options);
        // One common offset from the grid positions.
        const auto& cells = battle.ChessboardBoxes();
        const Engine::Vector2 g0 = Triangle::GetTrianglePosition(0, 0);
        // Local positions leave the board's scale out, so the same offset must hold for the cells
        // at both scales.
        const Vector3 offset = cells.front()->transform().localPosition() - Vector3(g0);
        for (const Handle<Triangle>& c : cells) {
            const Vector3 grid(Triangle::GetTrianglePosition(c->rowAndCol.row, c->rowAndCol.col));
            ExpectNear(c->transform().localPosition() - grid, offset, "cell offset");
        }
        ExpectNear(Game::GameDefine::GetCenter(battle.chessboard), options.gps, "board centre");
        for (const auto& board : {battle.chessboard, battle.highlightboard, battle.tipsboard}) {
            // Compared exactly, as the boards take over the position of gps, whereas the position
            // read back against the option value is allowed a rounding error.
            EXPECT_EQ(board->transform().position(), battle.gps->transform().position());
            ExpectNear(board->transform().position(), options.gps, "gps");
            EXPECT_EQ(board->transform().localScale(), (Vector3{scale, scale, scale}));
        }
        // The layers share the board's placement, so their cells lie on the board's.
        for (const Handle<Triangle>& c : cells) {
            ExpectNear(battle.HighLightBoxes().at(c->rowAndCol)->transform().position(),
                       c->transform().position(), "highlight cell");
            ExpectNear(battle.TipsBoxes().at(c->rowAndCol)->transform().position(),
                       c->transform().position(), "hint cell");
        }
    }
}

// Nine decoys share one cell, which is allowed because they do not enter the board, so the level
// stays simple and only the deal order matters. The expected order comes from the same shuffle and
// seed applied to 1 to 9.
TEST(BattleBuild, TheDealIsTheFixedShuffleOfTheFileOrderOnEveryLoad) {
    std::string level = "[";
    for (int id = 1; id <= 9; ++id) {
        level += (id > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(id) +
                 R"(, "real": 0, "shape": [[0, 0, 0]]})";
    }
    level += "]";
    std::vector<int> expected(9);
    std::iota(expected.begin(), expected.end(), 1);
    Game::FixedShuffle::Shuffle(expected, Game::Battle::kShuffleSeed);

    // One run serves both loads, so a generator that went on from its earlier state would deal the
    // second load differently.
    Testing::BoardRun run({{1, level}});
    for (int load = 0; load < 2; ++load) {
        Game::Battle& battle = run.Start(1);
        std::vector<int> dealt;
        for (const Handle<Shape>& s : battle.Shapes()) {
            // The name of a piece object starts with its id, and stoi reads the digits and stops
            // at the first other character.
            dealt.push_back(std::stoi(s->gameObject().name()));
        }
        EXPECT_EQ(dealt, expected) << "load " << load;
    }
}

// Borders are made in the order left, right, flat, and an edge between two triangles of the piece
// is left out on both sides. Side by side, the first triangle loses its right border and the
// second its left one; stacked, both lose the flat one.
TEST(PieceBuild, OutlineEdgesGetOneBorderEachAndInnerEdgesNone) {
    struct Case {
        const char* what;
        const char* cells;
        // Per triangle: the dirs of its borders in the order made (-1 left, 1 right, 0 flat).
        std::vector<std::vector<int>> dirs;
    };
    const std::vector<Case> cases = {
        {"single unflipped", "[[0, 0, 0]]", {{-1, 1, 0}}},
        {"single flipped", "[[0, 1, 1]]", {{-1, 1, 0}}},
        {"side by side", "[[0, 0, 0], [0, 1, 1]]", {{-1, 0}, {1, 0}}},
        {"stacked", "[[0, 0, 0], [1, 0, 1]]", {{-1, 1}, {-1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The only record is a decoy, so the board is empty and the borders looked at belong to
        // the piece alone.
        Testing::BoardRun run(
            {{1, std::string(R"([{"id": 6, "real": 0, "shape": )") + c.cells + "}]"}});
        run.Start(1);
        const Handle<Shape> piece = run.Piece(6);
        const int shapeLayer = Engine::LayerMask::NameToLayer("Shape");
        // The sizes are asserted here and below because the loops index both lists together.
        ASSERT_EQ(piece->GetShapeBoxes().size(), c.dirs.size());
        for (std::size_t i = 0; i < c.dirs.size(); ++i) {
            const Handle<Triangle> t = piece->GetShapeBoxes()[i];
            ASSERT_EQ(t->borders.size(), c.dirs[i].size());
            for (std::size_t k = 0; k < c.dirs[i].size(); ++k) {
                const Handle<Engine::GameObject> b = t->borders[k];
                EXPECT_EQ(b->name(), t->Fliped ? "PieceBorder1" : "PieceBorder0");
                EXPECT_EQ(b->transform().parent().Get(), &t->transform());
                // A border sits at its triangle's own origin whatever its side, so only its sprite
                // tells which edge it draws.
                EXPECT_EQ(b->transform().localPosition(), Vector3());
                EXPECT_EQ(b->layer(), shapeLayer);
                // Piece borders start hidden and appear through ShowBorder, which is checked in
                // both directions after this loop.
                EXPECT_FALSE(b->activeSelf());
                const auto border = b->GetComponent<Game::Border>();
                const auto drawn = b->GetComponent<Engine::SpriteRenderer>()->sprite();
                const int dir = c.dirs[i][k];
                if (dir < 0) {
                    EXPECT_EQ(drawn, border->leftBorder);
                } else if (dir > 0) {
                    EXPECT_EQ(drawn, border->rightBorder);
                } else {
                    // The flat border keeps a sprite of its own. A null sprite would also differ
                    // from both side sprites, so its presence is checked separately.
                    EXPECT_NE(drawn, border->leftBorder);
                    EXPECT_NE(drawn, border->rightBorder);
                    EXPECT_TRUE(drawn);
                }
            }
        }
        piece->ShowBorder(true);
        for (const Handle<Triangle>& t : piece->GetShapeBoxes()) {
            for (const auto& b : t->borders) {
                EXPECT_TRUE(b->activeSelf());
            }
        }
        piece->ShowBorder(false);
        for (const Handle<Triangle>& t : piece->GetShapeBoxes()) {
            for (const auto& b : t->borders) {
                EXPECT_FALSE(b->activeSelf());
            }
        }
    }
}

// Board borders differ from piece borders in that they are visible from the start and are not
// moved to the piece layer.
TEST(PieceBuild, TheBoardOutlineIsDrawnForTheWholeLevelOnTheTemplatesLayer) {
    Testing::BoardRun run({{1, kPairAndDecoy}});
    Game::Battle& battle = run.Start(1);
    const Handle<Triangle> left = run.BoardCell({0, 0});
    const Handle<Triangle> right = run.BoardCell({0, 1});
    // The pair shares its slanted edge, so two of three borders remain on either cell. The left
    // cell starts with its left border and the right cell, whose left edge is the shared one, with
    // its right border.
    ASSERT_EQ(left->borders.size(), 2u);
    ASSERT_EQ(right->borders.size(), 2u);
    EXPECT_EQ(left->borders[0]->GetComponent<Engine::SpriteRenderer>()->sprite(),
              left->borders[0]->GetComponent<Game::Border>()->leftBorder);
    EXPECT_EQ(right->borders[0]->GetComponent<Engine::SpriteRenderer>()->sprite(),
              right->borders[0]->GetComponent<Game::Border>()->rightBorder);
    for (const Handle<Triangle>& cell : battle.ChessboardBoxes()) {
        for (const auto& b : cell->borders) {
            EXPECT_EQ(b->name(), cell->Fliped ? "BoardBorder1" : "BoardBorder0");
            // Checked through the hierarchy, so an inactive cell or board above the border would
            // fail as well.
            EXPECT_TRUE(b->activeInHierarchy());
            EXPECT_EQ(b->layer(), 0) << "the template's own layer";
        }
    }
    // The outline scales with the board.
    EXPECT_EQ(left->borders[0]->transform().lossyScale(),
              battle.chessboard->transform().lossyScale());
}

// The piece's origin must be the centre of its drawn triangles, while the triangles keep the
// spacing of the grid. The second piece spans two rows and is lopsided, so centring on its first
// cell would be noticed.
TEST(PieceBuild, APieceIsCentredOnItsOriginWithItsTrianglesInPlace) {
    Testing::BoardRun run({{1, R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]},
                                 {"id": 2, "shape": [[1, 0, 1], [1, 1, 0], [1, 2, 1], [0, 2, 0]]}])"}});
    run.Start(1);
    for (const int id : {1, 2}) {
        const Handle<Shape> piece = run.Piece(id);
        ExpectNear(Game::GameDefine::GetCenter(Engine::MakeHandle(&piece->gameObject())),
                   piece->transform().position(), "piece centre");
        const auto& boxes = piece->GetShapeBoxes();
        const GridCoord first = boxes.front()->rowAndCol;
        for (const Handle<Triangle>& t : boxes) {
            // Both sides are taken relative to the first triangle, which cancels the centring
            // shift and leaves only the grid spacing.
            const Vector3 grid =
                Vector3(Triangle::GetTrianglePosition(t->rowAndCol.row, t->rowAndCol.col)) -
                Vector3(Triangle::GetTrianglePosition(first.row, first.col));
            ExpectNear(t->transform().localPosition() - boxes.front()->transform().localPosition(),
                       grid, "relative placement");
            EXPECT_TRUE(t->Filled());
            // For piece 2 an upright triangle is drawn with 2_1 and the other kind with 2_0, in
            // contrast to the neutral 0 sprites of the board.
            const std::string sprite = std::to_string(id) + (t->Fliped ? "_1" : "_0");
            EXPECT_EQ(SpriteName(t), sprite);
        }
    }
}

// ChangeColorA replaces the alpha and leaves red, green and blue alone: grey 0.5 stays 0.5 at half
// alpha and is not darkened along with it.
TEST(PieceBuild, ColourAlphaAndBorderSpritesChangeAsAsked) {
    Testing::BoardRun run({{1, kPairAndDecoy}});
    run.Start(1);
    const Handle<Triangle> t = run.Piece(1)->GetShapeBoxes().front();
    const auto renderer = t->GetSpriteRenderer();
    struct ColourCase {
        Engine::Color before;
        float alpha;
        Engine::Color after;
    };
    for (const ColourCase& c :
         std::vector<ColourCase>{{{1, 1, 1, 1}, 0.5f, {1, 1, 1, 0.5f}},
                                 {{0.5f, 0.5f, 0.5f, 1}, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}}}) {
        renderer->SetColor(c.before);
        t->ChangeColorA(c.alpha);
        EXPECT_EQ(renderer->color(), c.after);
    }

    // The last border of this triangle is the flat one, as its right edge is shared with the
    // neighbour, so it starts with a sprite that is neither the left nor the right one.
    const Handle<Engine::GameObject> go = t->borders.back();
    const auto border = go->GetComponent<Game::Border>();
    const auto drawn = go->GetComponent<Engine::SpriteRenderer>();
    const auto own = drawn->sprite();
    // Only the sign of the argument counts: 0 keeps the current sprite, -3 acts like -1 and 2 like
    // 1. The last call also shows that a border already turned left can be switched to the right.
    border->ChangeBorder(0);
    EXPECT_EQ(drawn->sprite(), own);
    border->ChangeBorder(-3);
    EXPECT_EQ(drawn->sprite(), border->leftBorder);
    border->ChangeBorder(2);
    EXPECT_EQ(drawn->sprite(), border->rightBorder);
}

}  // namespace
