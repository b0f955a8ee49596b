#include "levels/LevelMap.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "board/level/TriangleGrid.h"

namespace Game {

namespace {

// Pixels per triangle side; the board area is at most 8.5 sides wide and 7 rows high.
constexpr double kScale = 24.0;
constexpr double kBoardWidth = 8.5 * kScale;
constexpr double kBoardHeight = 7 * TriangleGrid::kRowHeight * kScale;
constexpr double kPad = 10.0;
constexpr double kTextLine = 17.0;
constexpr double kTileWidth = kBoardWidth + 2 * kPad;
constexpr double kTileHeight = kBoardHeight + 2 * kPad + 2 * kTextLine;

struct Point {
    double x, y;
};

// A cell's corners in board units, y upwards: apex first, then the ends of the horizontal
// edge, left to right.
std::array<Point, 3> Corners(GridCoord c) {
    const double x = c.col * 0.5;
    const double h = TriangleGrid::kRowHeight;
    if (GridCoord::IsFliped(c.row, c.col)) {
        return {Point{x, (c.row + 1) * h}, Point{x - 0.5, c.row * h}, Point{x + 0.5, c.row * h}};
    }
    return {Point{x, c.row * h}, Point{x - 0.5, (c.row + 1) * h}, Point{x + 0.5, (c.row + 1) * h}};
}

void SetRgb(cairo_t* cr, const PieceColours::Rgb& c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void DrawBoard(cairo_t* cr, const LevelMap::Tile& tile, const PieceColours& colours, double left,
               double top) {
    if (tile.cells.empty()) {
        return;
    }
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    std::map<GridCoord, int> setOf;
    for (std::size_t i = 0; i < tile.cells.size(); ++i) {
        setOf[tile.cells[i].coord] = i < tile.sets.size() ? tile.sets[i] : 0;
        for (const Point& p : Corners(tile.cells[i].coord)) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // Centred in the board area; the board's y grows upwards, the sheet's downwards.
    const double ox = left + (kBoardWidth - (maxX - minX) * kScale) / 2 - minX * kScale;
    const double oy = top + (kBoardHeight + (maxY - minY) * kScale) / 2 + minY * kScale;
    auto at = [&](const Point& p) { return Point{ox + p.x * kScale, oy - p.y * kScale}; };

    for (const auto& [coord, set] : setOf) {
        const std::array<Point, 3> corners = Corners(coord);
        cairo_new_path(cr);
        for (const Point& p : corners) {
            const Point s = at(p);
            cairo_line_to(cr, s.x, s.y);
        }
        cairo_close_path(cr);
        SetRgb(cr, colours.Of(set));
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // Piece outlines on every edge to another piece, and a bolder one around the board, so
    // that the board's silhouette stands out from its cut. The neighbour across the slanted
    // edges is left and right, across the horizontal one above or below.
    cairo_set_source_rgba(cr, 0.05, 0.07, 0.12, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const bool outer : {false, true}) {
        cairo_set_line_width(cr, outer ? 3.2 : 1.7);
        for (const auto& [coord, set] : setOf) {
            const std::array<Point, 3> corners = Corners(coord);
            const std::array<GridCoord, 3> across =
                TriangleGrid::EdgeNeighbours(GridCell::At(coord.row, coord.col));
            const std::array<std::pair<int, int>, 3> edges = {{{0, 1}, {0, 2}, {1, 2}}};
            for (int e = 0; e < 3; ++e) {
                auto it = setOf.find(across[e]);
                if ((it == setOf.end()) != outer || (it != setOf.end() && it->second == set)) {
                    continue;
                }
                const Point a = at(corners[edges[e].first]);
                const Point b = at(corners[edges[e].second]);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
                cairo_stroke(cr);
            }
        }
    }
}

void DrawText(cairo_t* cr, const std::string& text, double left, double baseline, double size,
              bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, left + (kTileWidth - extents.x_advance) / 2, baseline);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

bool LevelMap::Write(const std::vector<Tile>& tiles, const PieceColours& colours, int columns,
                     const std::string& path, std::string& error) {
    columns =
        std::max(1, std::min(columns, static_cast<int>(std::max<std::size_t>(1, tiles.size()))));
    const int rows = static_cast<int>((tiles.size() + columns - 1) / columns);
    const int width = static_cast<int>(std::ceil(columns * kTileWidth));
    const int height = static_cast<int>(std::ceil(std::max(1, rows) * kTileHeight));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.09, 0.13, 0.22);
    cairo_paint(cr);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        const double left = static_cast<double>(i % columns) * kTileWidth;
        const double top = static_cast<double>(i / columns) * kTileHeight;
        if (tile.hard) {
            cairo_set_source_rgb(cr, 0.25, 0.16, 0.38);
            cairo_rectangle(cr, left + 2, top + 2, kTileWidth - 4, kTileHeight - 4);
            cairo_fill(cr);
        }
        DrawBoard(cr, tile, colours, left + kPad, top + kPad);
        cairo_set_source_rgb(cr, 0.93, 0.94, 0.96);
        DrawText(cr, tile.title, left, top + kBoardHeight + kPad + kTextLine, 13.5, true);
        cairo_set_source_rgb(cr, 0.72, 0.76, 0.84);
        DrawText(cr, tile.caption, left, top + kBoardHeight + kPad + 2 * kTextLine, 12, false);
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    // cairo keeps the fonts it looked up and fontconfig its configuration until told to let go;
    // a map is drawn once in a run, so both go now and a leak checker finds nothing left.
    cairo_debug_reset_static_data();
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS) {
        error = path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace Game
