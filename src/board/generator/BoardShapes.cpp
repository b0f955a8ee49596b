#include "board/generator/BoardShapes.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "board/level/CellPattern.h"
#include "board/level/TriangleGrid.h"

namespace Game {

namespace {

// Shapes are drawn around the centre of a window more than twice the board area in each
// direction, then moved into place: a shape that reaches the window's edge is too large anyway.
constexpr int kWindowRows = 17;
constexpr int kWindowCols = 37;
constexpr int kCentreRow = 8;
constexpr int kCentreCol = 18;
constexpr int kTries = 60;

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The strips of the three line families that hold a cell: its row, and its places between the
// rising (60 degree) and the falling (120 degree) grid lines.
struct Strips {
    int r, p, q;
};

Strips StripsOf(int row, int col) {
    if (GridCoord::IsFliped(row, col)) {
        return {row, FloorDiv(col - row - 1, 2), FloorDiv(col + row - 1, 2)};
    }
    return {row, FloorDiv(col - row, 2) - 1, FloorDiv(col + row, 2)};
}

struct Span {
    int lo = INT_MIN;
    int hi = INT_MAX;
    bool Holds(int v) const { return v >= lo && v <= hi; }
};

// An intersection of strips (and optionally of columns).
struct Region {
    Span r, p, q, col;
    bool Holds(int row, int c) const {
        const Strips s = StripsOf(row, c);
        return r.Holds(s.r) && p.Holds(s.p) && q.Holds(s.q) && col.Holds(c);
    }
};

// The cells of the window that pass the test, in row-major order. A template rather than a
// std::function: outlines are drawn thousands of times while a level is made.
template <class Test>
std::vector<GridCell> CellsWhere(const Test& inside) {
    std::vector<GridCell> cells;
    for (int row = 0; row < kWindowRows; ++row) {
        for (int col = 0; col < kWindowCols; ++col) {
            if (inside(row, col)) {
                cells.push_back(GridCell::At(row, col));
            }
        }
    }
    return cells;
}

const Strips kCentre = StripsOf(kCentreRow, kCentreCol);

Span Around(int centre, int below, int above) {
    return {centre - below, centre + above};
}

// A span around the centre reaching a random number of strips below and above it, from lo to
// hi each. The number above is drawn first, the one below second: one order, the same whatever
// order a compiler gives to a call's arguments.
Span AroundRandomly(int centre, int lo, int hi, Random& rnd) {
    const int above = rnd.Range(lo, hi);
    const int below = rnd.Range(lo, hi);
    return Around(centre, below, above);
}

Region Hexagon(Random& rnd, int rowsBelow, int rowsAbove) {
    Region g;
    g.r = Around(kCentre.r, rowsBelow, rowsAbove);
    g.p = AroundRandomly(kCentre.p, 0, 8, rnd);
    g.q = AroundRandomly(kCentre.q, 0, 8, rnd);
    return g;
}

// A triangle pointing up (bottom edge, rising left side, falling right side) or down, around
// the centre cell.
Region Triangle(Random& rnd, bool up) {
    Region g;
    if (up) {
        g.r.lo = kCentre.r - rnd.Range(0, 3);
        g.p.lo = kCentre.p - rnd.Range(0, 7);
        g.q.hi = kCentre.q + rnd.Range(0, 7);
    } else {
        g.r.hi = kCentre.r + rnd.Range(0, 3);
        g.p.hi = kCentre.p + rnd.Range(0, 7);
        g.q.lo = kCentre.q - rnd.Range(0, 7);
    }
    return g;
}

std::vector<GridCell> Convex(const std::string& kind, Random& rnd, const BoardShapes::Bounds& b) {
    const int rows = rnd.Range(2, b.maxRows);
    const int below = rnd.Range(0, rows - 1);
    const int above = rows - 1 - below;
    Region g;
    if (kind == "hexagon") {
        g = Hexagon(rnd, below, above);
    } else if (kind == "triangle") {
        g = Triangle(rnd, rnd.Chance(0.5));
    } else if (kind == "trapezoid") {
        const bool up = rnd.Chance(0.5);
        g = Triangle(rnd, up);
        if (up) {
            g.r.hi = g.r.lo + rows - 1;
        } else {
            g.r.lo = g.r.hi - rows + 1;
        }
    } else if (kind == "parallelogram") {
        const int pair = rnd.Below(3);
        const Span rowSpan = Around(kCentre.r, below, above);
        const Span first = AroundRandomly(kCentre.p, 0, 7, rnd);
        const Span second = AroundRandomly(kCentre.q, 0, 7, rnd);
        if (pair == 0) {
            g.r = rowSpan;
            g.p = first;
        } else if (pair == 1) {
            g.r = rowSpan;
            g.q = second;
        } else {
            g.p = AroundRandomly(kCentre.p, 0, 3, rnd);
            g.q = AroundRandomly(kCentre.q, 0, 3, rnd);
        }
    } else {  // band: whole rows between two columns, with saw-tooth ends
        g.r = Around(kCentre.r, below, above);
        g.col = AroundRandomly(kCentreCol, 1, b.maxCols / 2, rnd);
    }
    return CellsWhere([&](int row, int col) { return g.Holds(row, col); });
}

// A six-pointed star: a hexagon with a triangle on each of its edges, which are the cells that
// break at most one of the hexagon's six strip limits. Short top and bottom edges keep the
// points low enough for the board area.
std::vector<GridCell> Star(Random& rnd, const BoardShapes::Bounds& b) {
    Region core;
    const int rows = rnd.Range(2, std::max(2, b.maxRows - 1));
    const int below = rnd.Range(0, rows - 1);
    core.r = Around(kCentre.r, below, rows - 1 - below);
    core.p = AroundRandomly(kCentre.p, 0, 4, rnd);
    core.q = AroundRandomly(kCentre.q, 0, 4, rnd);
    // Cells breaking no limit are the hexagon; a cell breaking one lies on the point of that
    // edge, numbered 0 to 5.
    auto broken = [&](int row, int col, int& which) {
        const Strips s = StripsOf(row, col);
        const bool breaks[6] = {s.r<core.r.lo, s.r> core.r.hi, s.p<core.p.lo, s.p> core.p.hi,
                                s.q<core.q.lo, s.q> core.q.hi};
        int count = 0;
        for (int i = 0; i < 6; ++i) {
            if (breaks[i]) {
                which = i;
                ++count;
            }
        }
        return count;
    };
    int points[6] = {0, 0, 0, 0, 0, 0};
    std::vector<GridCell> cells = CellsWhere([&](int row, int col) {
        int which = -1;
        const int count = broken(row, col, which);
        if (count == 1) {
            ++points[which];
        }
        return count <= 1;
    });
    // Six points of like size: no edge of the hexagon more than three times another.
    const auto [least, most] = std::minmax_element(points, points + 6);
    if (*least == 0 || *most > 9 * *least) {
        return {};
    }
    return cells;
}

std::vector<GridCell> Ring(Random& rnd, const BoardShapes::Bounds& b) {
    const int rows = rnd.Range(std::min(5, b.maxRows), b.maxRows);
    const int below = rnd.Range(2, std::max(2, rows - 3));
    Region outer;
    outer.r = Around(kCentre.r, below, rows - 1 - below);
    outer.p = AroundRandomly(kCentre.p, 1, 5, rnd);
    outer.q = AroundRandomly(kCentre.q, 1, 5, rnd);
    Region inner = outer;
    auto shrink = [&](Span& s) {
        s.lo += rnd.Range(1, 2);
        s.hi -= rnd.Range(1, 2);
    };
    shrink(inner.r);
    shrink(inner.p);
    shrink(inner.q);
    std::vector<GridCell> hole =
        CellsWhere([&](int row, int col) { return inner.Holds(row, col); });
    if (hole.empty()) {
        return {};
    }
    return CellsWhere(
        [&](int row, int col) { return outer.Holds(row, col) && !inner.Holds(row, col); });
}

// Adds every cell that the board encloses, so that grown boards have no holes.
std::vector<GridCell> FillHoles(const std::vector<GridCell>& cells) {
    std::vector<std::vector<bool>> in(kWindowRows, std::vector<bool>(kWindowCols, false));
    for (const GridCell& c : cells) {
        in[c.coord.row][c.coord.col] = true;
    }
    std::vector<std::vector<bool>> outside(kWindowRows, std::vector<bool>(kWindowCols, false));
    std::vector<GridCoord> stack;
    for (int row = 0; row < kWindowRows; ++row) {
        for (int col = 0; col < kWindowCols; ++col) {
            const bool edge =
                row == 0 || col == 0 || row == kWindowRows - 1 || col == kWindowCols - 1;
            if (edge && !in[row][col]) {
                outside[row][col] = true;
                stack.emplace_back(row, col);
            }
        }
    }
    while (!stack.empty()) {
        const GridCoord c = stack.back();
        stack.pop_back();
        for (GridCoord n : TriangleGrid::EdgeNeighbours(GridCell::At(c.row, c.col))) {
            if (n.row >= 0 && n.row < kWindowRows && n.col >= 0 && n.col < kWindowCols &&
                !in[n.row][n.col] && !outside[n.row][n.col]) {
                outside[n.row][n.col] = true;
                stack.push_back(n);
            }
        }
    }
    return CellsWhere([&](int row, int col) { return in[row][col] || !outside[row][col]; });
}

// Grows a board from the centre one edge neighbour at a time. mirror gives every cell its image
// in the image function; the board is the cells and their images, and must stay in bounds.
std::vector<GridCell> Grow(Random& rnd, int target, const BoardShapes::Bounds& b,
                           const std::function<GridCoord(GridCoord)>& image, GridCoord start) {
    std::vector<std::vector<bool>> in(kWindowRows, std::vector<bool>(kWindowCols, false));
    std::vector<GridCell> grown;
    std::vector<GridCell> board;
    auto inWindow = [](GridCoord c) {
        return c.row >= 0 && c.row < kWindowRows && c.col >= 0 && c.col < kWindowCols;
    };
    auto add = [&](GridCoord c) {
        for (GridCoord x : {c, image(c)}) {
            if (inWindow(x) && !in[x.row][x.col]) {
                in[x.row][x.col] = true;
                board.push_back(GridCell::At(x.row, x.col));
            }
        }
        grown.push_back(GridCell::At(c.row, c.col));
    };
    int minRow = start.row, maxRow = start.row, minCol = start.col, maxCol = start.col;
    auto fits = [&](GridCoord c) {
        int r0 = minRow, r1 = maxRow, c0 = minCol, c1 = maxCol;
        for (GridCoord x : {c, image(c)}) {
            r0 = std::min(r0, x.row);
            r1 = std::max(r1, x.row);
            c0 = std::min(c0, x.col);
            c1 = std::max(c1, x.col);
        }
        return r1 - r0 < b.maxRows && c1 - c0 < b.maxCols;
    };
    add(start);
    for (GridCoord x : {start, image(start)}) {
        minRow = std::min(minRow, x.row);
        maxRow = std::max(maxRow, x.row);
        minCol = std::min(minCol, x.col);
        maxCol = std::max(maxCol, x.col);
    }
    // Round boards favour cells with more neighbours already in; ragged ones take any.
    const double roundness = 1.0 + rnd.Unit() * 3.0;
    while (static_cast<int>(board.size()) < target) {
        std::vector<GridCoord> options;
        std::vector<double> weights;
        for (const GridCell& cell : grown) {
            for (GridCoord n : TriangleGrid::EdgeNeighbours(cell)) {
                if (!inWindow(n) || in[n.row][n.col] || !inWindow(image(n)) || !fits(n) ||
                    std::find(options.begin(), options.end(), n) != options.end()) {
                    continue;
                }
                int touching = 0;
                for (GridCoord m : TriangleGrid::EdgeNeighbours(GridCell::At(n.row, n.col))) {
                    touching += inWindow(m) && in[m.row][m.col] ? 1 : 0;
                }
                options.push_back(n);
                weights.push_back(1.0 + roundness * (touching - 1) * (touching - 1) * 2.0);
            }
        }
        if (options.empty()) {
            break;
        }
        const GridCoord next = options[rnd.Weighted(weights)];
        add(next);
        for (GridCoord x : {next, image(next)}) {
            minRow = std::min(minRow, x.row);
            maxRow = std::max(maxRow, x.row);
            minCol = std::min(minCol, x.col);
            maxCol = std::max(maxCol, x.col);
        }
    }
    return board;
}

std::vector<GridCell> Grown(const std::string& kind, Random& rnd, int target,
                            const BoardShapes::Bounds& b) {
    const GridCoord centre(kCentreRow, kCentreCol);
    if (kind == "mirror") {
        // A vertical mirror through the centre column keeps every cell's orientation.
        return Grow(
            rnd, target, b, [](GridCoord c) { return GridCoord(c.row, 2 * kCentreCol - c.col); },
            centre);
    }
    if (kind == "rotational") {
        // Half a turn about the middle of the edge between the centre cell and its right-hand
        // neighbour: (r, c) goes to (2R - r, 2C + 1 - c), which turns up cells into down cells.
        return Grow(
            rnd, target, b,
            [](GridCoord c) {
                return GridCoord(2 * kCentreRow - c.row, 2 * kCentreCol + 1 - c.col);
            },
            centre);
    }
    return Grow(
        rnd, target, b, [](GridCoord c) { return c; }, centre);
}

// The cells that touch at least two others.
std::vector<GridCell> WithoutLooseCells(const std::vector<GridCell>& cells) {
    std::vector<std::vector<bool>> in(kWindowRows, std::vector<bool>(kWindowCols, false));
    for (const GridCell& c : cells) {
        in[c.coord.row][c.coord.col] = true;
    }
    std::vector<GridCell> kept;
    for (const GridCell& c : cells) {
        int touching = 0;
        for (GridCoord n : TriangleGrid::EdgeNeighbours(c)) {
            touching += n.row >= 0 && n.row < kWindowRows && n.col >= 0 && n.col < kWindowCols &&
                                in[n.row][n.col]
                            ? 1
                            : 0;
        }
        if (touching >= 2) {
            kept.push_back(c);
        }
    }
    return kept;
}

// Takes away the cells that hang on the board by one edge only, until none is left: grown
// boards get no teeth. Each round takes all such cells at once, so a symmetric board stays
// symmetric.
std::vector<GridCell> WithoutTeeth(std::vector<GridCell> cells) {
    for (std::size_t before = 0; before != cells.size();) {
        before = cells.size();
        cells = WithoutLooseCells(cells);
    }
    return cells;
}

std::vector<GridCell> GrownSmooth(const std::string& kind, Random& rnd, int target,
                                  const BoardShapes::Bounds& b) {
    return FillHoles(WithoutTeeth(FillHoles(Grown(kind, rnd, target, b))));
}

}  // namespace

const std::vector<std::string>& BoardShapes::Kinds() {
    static const std::vector<std::string> kinds = {
        "hexagon", "triangle", "trapezoid", "parallelogram", "band",
        "star",    "ring",     "irregular", "mirror",        "rotational"};
    return kinds;
}

std::vector<GridCell> BoardShapes::Normalize(std::vector<GridCell> cells) {
    if (cells.empty()) {
        return cells;
    }
    int minRow = INT_MAX, minCol = INT_MAX;
    for (const GridCell& c : cells) {
        minRow = std::min(minRow, c.coord.row);
        minCol = std::min(minCol, c.coord.col);
    }
    // A move by an even number of steps keeps every cell's orientation.
    if ((minRow + minCol) % 2 != 0) {
        --minCol;
    }
    for (GridCell& c : cells) {
        c.coord = c.coord - GridCoord(minRow, minCol);
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

std::optional<std::vector<GridCell>> BoardShapes::Make(const std::string& kind, int targetCells,
                                                       int minCells, int maxCells,
                                                       const Bounds& bounds, Random& random) {
    if (2 * bounds.maxRows >= kWindowRows || 2 * bounds.maxCols >= kWindowCols) {
        return std::nullopt;
    }
    const bool grown = kind == "irregular" || kind == "mirror" || kind == "rotational";
    // Stars come in few sizes within the board area, so they take more draws.
    const int tries = grown ? 8 : kind == "star" ? 6 * kTries : kTries;
    for (int attempt = 0; attempt < tries; ++attempt) {
        std::vector<GridCell> cells;
        if (grown) {
            cells = GrownSmooth(kind, random, targetCells, bounds);
        } else if (kind == "star") {
            cells = Star(random, bounds);
        } else if (kind == "ring") {
            cells = Ring(random, bounds);
        } else {
            cells = Convex(kind, random, bounds);
        }
        const int size = static_cast<int>(cells.size());
        if (size < minCells || size > maxCells || CellPattern::RowSpan(cells) > bounds.maxRows ||
            CellPattern::ColSpan(cells) > bounds.maxCols || !CellPattern::IsConnected(cells)) {
            continue;
        }
        return Normalize(std::move(cells));
    }
    return std::nullopt;
}

}  // namespace Game
