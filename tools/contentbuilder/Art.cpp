/*
 * Turns an art recipe, a JSON list of sprites, into PNG files held in memory, drawn with cairo.
 * Art::Draw checks the recipe, wraps each entry in a Spec that reads and validates its values,
 * makes a Canvas of the right size and hands both to the painter that the entry's "draw" value
 * names. The painter draws in the picture's own pixels and returns the sprite's metadata, which is
 * adjusted for density only afterwards, so painters never deal with it. Any bad value throws a
 * RecipeError, so a recipe gives either its complete output or none.
 */
#include "Art.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "RecipeError.h"

namespace ContentBuilder {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPixelsPerUnit = 100;
// A board triangle of side 1 is 100 px wide; its height, √3/2 of that, rounds up to 87 px.
constexpr double kSide = 100.0;
constexpr double kHeight = 86.60254037844386;
// The 0.4 px between this and kHeight is left empty on the base side of the triangle.
// TrianglePoints and the middle cell of DrawAppIcon both account for it, so the three must change
// together.
constexpr int kCellCanvasHeight = 87;

// Channels run from 0 to 1 and are not multiplied by alpha, which is the form
// cairo_set_source_rgba takes. The default is opaque black.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// What one sprite recipe is read through: its values with the sprite's name in every error.
class Spec {
public:
    // Keeps references to the entry and the file name, so both must outlive the Spec; Draw makes
    // one per loop pass from its own arguments. The name is checked first and with a plain
    // RecipeError, because Fail needs name_ to build its message.
    Spec(const nlohmann::json& j, const std::string& file) : j_(j), file_(file) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
            j["name"].get<std::string>().empty()) {
            throw RecipeError(file, "every sprite needs a \"name\": " + j.dump());
        }
        name_ = j["name"].get<std::string>();
    }
    const std::string& name() const { return name_; }
    // Marked noreturn because callers rely on it: String and Orientation go on after a failed
    // check as if the value were good, and DrawMark and DrawIcon would otherwise dereference an
    // end iterator.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw RecipeError(file_, "sprite \"" + name_ + "\": " + problem);
    }
    // A null fallback makes the key required. A key that is present must hold a string even when
    // there is a fallback, so a mistyped value is reported and not silently replaced. The contains
    // check has to come first, since operator[] on a const json object must not be given a missing
    // key.
    std::string String(const char* key, const char* fallback = nullptr) const {
        if (!j_.contains(key)) {
            if (fallback) {
                return fallback;
            }
            Fail(std::string("needs \"") + key + "\"");
        }
        if (!j_[key].is_string()) {
            Fail(std::string("\"") + key + "\" must be a string");
        }
        return j_[key].get<std::string>();
    }
    // A missing key gives the fallback as it is, without the range check, so callers must pass a
    // default that suits them. Both bounds are allowed values.
    double Number(const char* key, double fallback, double min, double max) const {
        if (!j_.contains(key)) {
            return fallback;
        }
        if (!j_[key].is_number()) {
            Fail(std::string("\"") + key + "\" must be a number");
        }
        const double v = j_[key].get<double>();
        // Written as a negated "inside" test so that a NaN, for which every comparison is false,
        // is refused too.
        if (!(v >= min && v <= max)) {
            Fail(std::string("\"") + key + "\" must lie between " + std::to_string(min) + " and " +
                 std::to_string(max));
        }
        return v;
    }
    // The fallback goes through the same parser as a recipe's value, so a default must be a
    // well-formed colour string as well. The digits are checked before std::stoi sees them, which
    // is why part needs no error handling.
    Rgba Colour(const char* key, const char* fallback = nullptr) const {
        const std::string text = String(key, fallback);
        const bool shortForm = text.size() == 7, longForm = text.size() == 9;
        if (text.empty() || text[0] != '#' || !(shortForm || longForm) ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            Fail(std::string("\"") + key + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
        // Reads the i-th pair of hex digits after the "#" as a share of 255. For "#101a30e6"
        // part(0) reads "10", which is 16 / 255 or about 0.06, and part(3) reads "e6", which is
        // 230 / 255 or about 0.9. The six-digit form has no fourth pair and counts as opaque.
        auto part = [&](int i) {
            return std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
        };
        return {part(0), part(1), part(2), longForm ? part(3) : 1.0};
    }
    int Orientation() const {
        // The fallback -1 is no valid orientation, so a missing key ends in the same error as a
        // fraction such as 0.5. That makes the key required without a separate test.
        const double o = Number("orientation", -1, -1, 1);
        if (o != 0 && o != 1) {
            Fail("needs \"orientation\": 0 (pointing down) or 1 (pointing up)");
        }
        return static_cast<int>(o);
    }

private:
    const nlohmann::json& j_;
    const std::string& file_;
    std::string name_;
};

// A cairo surface of density times the picture's size and its drawing context, scaled so that
// drawing is in the picture's own pixels; owned: the one Canvas frees both, so it is neither
// copied nor moved.
struct Canvas {
    // The surface must stay declared before the context: members are initialised in the order of
    // declaration, and cairo_create needs the finished surface.
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int w, int h, int density)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * density, h * density)),
          cr(cairo_create(surface)) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
        // Painters use the picture's own coordinates whatever the density. With density 2 a 100 by
        // 87 cell gets a surface of 200 by 174 pixels, and a line of width 9 covers 18 of them.
        // Later cairo_scale calls, such as those for icons, multiply with this one.
        cairo_scale(cr, density, density);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Encodes the surface as it stands, so it is called after all drawing is done. A surface that
    // cairo could not create yields no bytes; the result is then empty, and Draw turns that into
    // an error.
    std::string Png() {
        cairo_surface_flush(surface);
        std::string out;
        // cairo hands over the encoded file in pieces, and the callback appends each to the string
        // passed as the closure. The lambda captures nothing because cairo takes a plain function
        // pointer.
        cairo_surface_write_to_png_stream(
            surface,
            [](void* closure, const unsigned char* data, unsigned int length) {
                static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data),
                                                           length);
                return CAIRO_STATUS_SUCCESS;
            },
            &out);
        return out;
    }
};

void SetColour(cairo_t* cr, const Rgba& c, double alphaScale = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alphaScale);
}

// Goes from a at t = 0 to b at t = 1, the alpha included. Mixing a translucent colour with opaque
// white or black therefore makes it more opaque: alpha 0.5 mixed at 0.55 becomes 0.775.
Rgba Mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The three corners of a cell triangle on its canvas: apex first, then the base from left to
// right. Up (1): apex at the top edge; down (0): apex at the bottom edge.
void TrianglePoints(int orientation, double pts[3][2]) {
    // The apex always touches the canvas edge and the spare 0.4 px lies beyond the base. Pointing
    // up, the triangle spans y from 0 to 86.6; pointing down, from 0.4 to 87. The apex is thus
    // exactly the pivot that the cell painters return.
    const double top = orientation == 1 ? 0.0 : kCellCanvasHeight - kHeight;
    const double bottom = orientation == 1 ? kHeight : kCellCanvasHeight;
    const double apexY = orientation == 1 ? top : bottom;
    const double baseY = orientation == 1 ? bottom : top;
    pts[0][0] = kSide / 2;
    pts[0][1] = apexY;
    pts[1][0] = 0;
    pts[1][1] = baseY;
    pts[2][0] = kSide;
    pts[2][1] = baseY;
}

void TrianglePath(cairo_t* cr, const double pts[3][2]) {
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    cairo_close_path(cr);
}

// The pivot is given as shares of the picture with y counted from the bottom: the cell painters
// pass 1.0 for an apex at the top edge and 0.0 for one at the bottom. Values are for density 1.
// The ordered json keeps the keys in the order they are set here.
nlohmann::ordered_json Meta(double px, double py, const std::vector<int>& border = {}) {
    nlohmann::ordered_json meta;
    meta["pivot"] = {px, py};
    meta["pixelsPerUnit"] = kPixelsPerUnit;
    if (!border.empty()) {
        meta["border"] = border;
    }
    return meta;
}

// A picture drawn at density times its size has that many more pixels per unit and in its
// border; the engine shows it at the same size, from more pixels.
void ApplyDensity(nlohmann::ordered_json& meta, int density) {
    // The pixels per unit are set from the constant, but the border is multiplied in place, so
    // this must run once per picture. At density 2 a slice of 34 becomes 68 and the pixels per
    // unit 200, which leaves the size in units unchanged.
    meta["pixelsPerUnit"] = kPixelsPerUnit * density;
    if (meta.contains("border")) {
        for (auto& b : meta["border"]) {
            b = b.get<int>() * density;
        }
    }
}

// A cell triangle of that orientation on its own canvas (side 100, the canvas 87 high), filled
// with its colour under a soft bevel: light from above, a lighter inner rim, a darker outline.
void PaintCell(cairo_t* cr, int orientation, const Rgba& fill) {
    // One path serves both fills and both strokes: the _preserve calls keep it, and the final
    // cairo_stroke clears it. Whoever calls this needs no path of their own, since TrianglePath
    // starts a new one.
    double pts[3][2];
    TrianglePoints(orientation, pts);
    TrianglePath(cr, pts);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, kCellCanvasHeight);
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 1, 1, 1, 0.24);
    cairo_pattern_add_color_stop_rgba(shade, 0.55, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.20);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so the pattern can be released here, even
    // though it stays the current source until the next SetColour.
    cairo_pattern_destroy(shade);
    cairo_save(cr);
    // Clipping to the triangle hides the outer half of each stroke, so nothing spills over the
    // cell's edge: the 9 px rim shows 4.5 px and the 2.5 px outline 1.25 px. The outline comes
    // second because it has to lie on top of the rim. The restore then lifts the clip, which
    // DrawAppIcon needs to paint further cells on the same context.
    cairo_clip_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Mix(fill, {1, 1, 1, 1}, 0.55), 0.55);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    SetColour(cr, Mix(fill, {0, 0, 0, 1}, 0.45), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

nlohmann::ordered_json DrawCell(const Spec& s, Canvas& c) {
    const int o = s.Orientation();
    PaintCell(c.cr, o, s.Colour("colour"));
    // Puts the pivot on the triangle's apex, at the middle of the top edge when pointing up and of
    // the bottom edge when pointing down. DrawHint and DrawBorder return the same, so the three
    // kinds line up when placed at one point.
    return Meta(0.5, o == 1 ? 1.0 : 0.0);
}

// A hint of a piece's cell: a faint wash of its colour inside a band of it along the edges,
// with round corners, unlike any cell a piece fills.
nlohmann::ordered_json DrawHint(const Spec& s, Canvas& c) {
    const int o = s.Orientation();
    const Rgba colour = Mix(s.Colour("colour"), {1, 1, 1, 1}, s.Number("lighten", 0, 0, 1));
    const double width = s.Number("width", 9, 1, 20);
    const double wash = s.Number("wash", 0.3, 0, 1);
    double pts[3][2];
    TrianglePoints(o, pts);
    cairo_t* cr = c.cr;
    TrianglePath(cr, pts);
    SetColour(cr, colour, wash);
    cairo_fill_preserve(cr);
    // The band lies inside the cell, so hints of neighbouring cells do not overlap.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The clip cuts away the outer half of the stroke, so the pen is twice the wanted width: the
    // default 9 gives an 18 px pen and a band 9 px deep.
    cairo_set_line_width(cr, 2 * width);
    SetColour(cr, colour);
    cairo_stroke(cr);
    cairo_restore(cr);
    return Meta(0.5, o == 1 ? 1.0 : 0.0);
}

nlohmann::ordered_json DrawBorder(const Spec& s, Canvas& c) {
    const int o = s.Orientation();
    const std::string edge = s.String("edge");
    const Rgba colour = s.Colour("colour", "#101a30e6");
    const double width = s.Number("width", 6, 1, 20);
    double pts[3][2];
    TrianglePoints(o, pts);
    // Indices into the corners from TrianglePoints: 0 is the apex, 1 the left and 2 the right end
    // of the base. They hold for both orientations, so "left" is the left side whether the cell
    // points up or down.
    int a = 0, b = 0;
    if (edge == "left") {
        a = 0, b = 1;
    } else if (edge == "right") {
        a = 0, b = 2;
    } else if (edge == "base") {
        a = 1, b = 2;
    } else {
        s.Fail("\"edge\" must be \"left\", \"right\" or \"base\"");
    }
    cairo_t* cr = c.cr;
    // Only the half of the line inside the triangle is drawn, so borders of neighbours meet.
    TrianglePath(cr, pts);
    // cairo_clip also clears the path, so the edge that follows is stroked alone and not the whole
    // triangle. The round caps reach past the corners and the clip trims them to the triangle's
    // shape.
    cairo_clip(cr);
    cairo_move_to(cr, pts[a][0], pts[a][1]);
    cairo_line_to(cr, pts[b][0], pts[b][1]);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2 * width);
    SetColour(cr, colour);
    cairo_stroke(cr);
    return Meta(0.5, o == 1 ? 1.0 : 0.0);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Starts a separate piece of path, so that no line runs here from an earlier shape. The path
    // already there is kept, which lets callers add several rectangles and fill them together. The
    // arcs go clockwise from the top right corner, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

nlohmann::ordered_json DrawButton(const Spec& s, Canvas& c, int w, int h) {
    const Rgba fill = s.Colour("colour");
    const double r = s.Number("radius", h / 4.0, 0, h / 2.0);
    cairo_t* cr = c.cr;
    // The darker slab and the face are both h - 6 high; the slab sits 6 px lower and is drawn
    // first, so it shows only as a lip under the face. Together they fill the canvas exactly.
    const double shadow = 6;
    RoundedRect(cr, 0, shadow, w, h - shadow, r);
    SetColour(cr, Mix(fill, {0, 0, 0, 1}, 0.45));
    cairo_fill(cr);
    RoundedRect(cr, 0, 0, w, h - shadow, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h - shadow);
    const Rgba top = Mix(fill, {1, 1, 1, 1}, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, fill.r, fill.g, fill.b, fill.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The stretchable middle must begin past the rounded corner and, at the bottom, past the lip
    // as well; the same slice is used on all four sides. With the default height 112 the radius is
    // 28 and the slice 28 + 6 = 34.
    const int slice = static_cast<int>(std::ceil(r)) + static_cast<int>(shadow);
    return Meta(0.5, 0.5, {slice, slice, slice, slice});
}

// Icons are drawn on a unit square scaled to the canvas.
using IconPainter = std::function<void(cairo_t*)>;

// How an icon's strokes end and turn: cairo's own (cut ends, mitred turns) unless rounded.
enum class Ends { Cut, Round, RoundWithJoins };

// The pen for an icon's next strokes: the width as a share of the icon's side.
void Pen(cairo_t* cr, double width, Ends ends = Ends::Cut) {
    // The width is in the unit square's measure, so 0.14 on a 96 px icon is about 13.4 px.
    // Ends::Cut leaves the caps and joins as they are and does not undo an earlier rounded pen on
    // the same context.
    cairo_set_line_width(cr, width);
    if (ends != Ends::Cut) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
    if (ends == Ends::RoundWithJoins) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
}

// The table is built once, on the first call. A painter finds the icon's colour already set as the
// source and an empty path, and must keep within 0 to 1 on both axes. It may leave the operator or
// pen changed, because each icon has a Canvas of its own. The key is the recipe's "shape" value.
const std::map<std::string, IconPainter>& Icons() {
    static const std::map<std::string, IconPainter> icons = {
        {"coin",
         [](cairo_t* cr) {
             cairo_arc(cr, 0.5, 0.5, 0.42, 0, 2 * kPi);
             cairo_fill(cr);
             // From here on drawing erases what lies beneath instead of adding colour, which
             // leaves real holes through which the background shows. It takes away as much as the
             // source's alpha, so an opaque colour cuts right through. Other icons cut their holes
             // the same way.
             cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
             Pen(cr, 0.06);
             cairo_arc(cr, 0.5, 0.5, 0.3, 0, 2 * kPi);
             cairo_stroke(cr);
             cairo_rectangle(cr, 0.44, 0.32, 0.12, 0.36);
             cairo_fill(cr);
         }},
        {"pause",
         [](cairo_t* cr) {
             RoundedRect(cr, 0.22, 0.18, 0.2, 0.64, 0.05);
             RoundedRect(cr, 0.58, 0.18, 0.2, 0.64, 0.05);
             cairo_fill(cr);
         }},
        {"play",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0.28, 0.16);
             cairo_line_to(cr, 0.84, 0.5);
             cairo_line_to(cr, 0.28, 0.84);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"close",
         [](cairo_t* cr) {
             Pen(cr, 0.14, Ends::Round);
             cairo_move_to(cr, 0.22, 0.22);
             cairo_line_to(cr, 0.78, 0.78);
             cairo_move_to(cr, 0.78, 0.22);
             cairo_line_to(cr, 0.22, 0.78);
             cairo_stroke(cr);
         }},
        {"check",
         [](cairo_t* cr) {
             Pen(cr, 0.14, Ends::RoundWithJoins);
             cairo_move_to(cr, 0.18, 0.52);
             cairo_line_to(cr, 0.42, 0.76);
             cairo_line_to(cr, 0.84, 0.26);
             cairo_stroke(cr);
         }},
        {"lock",
         [](cairo_t* cr) {
             Pen(cr, 0.1);
             // The arc runs over the top from (0.3, 0.42) to (0.7, 0.42), since y grows downwards,
             // and the two legs end at y = 0.5. The body starts at 0.46 and is filled afterwards,
             // so it hides their cut ends.
             cairo_arc(cr, 0.5, 0.42, 0.2, kPi, 2 * kPi);
             cairo_line_to(cr, 0.7, 0.5);
             cairo_move_to(cr, 0.3, 0.5);
             cairo_line_to(cr, 0.3, 0.42);
             cairo_stroke(cr);
             RoundedRect(cr, 0.2, 0.46, 0.6, 0.42, 0.06);
             cairo_fill(cr);
         }},
        {"dot",
         [](cairo_t* cr) {
             cairo_arc(cr, 0.5, 0.5, 0.42, 0, 2 * kPi);
             cairo_fill(cr);
         }},
        {"frame",
         [](cairo_t* cr) {
             // A rounded square's outline, to stand around a level button.
             Pen(cr, 0.07);
             RoundedRect(cr, 0.05, 0.05, 0.9, 0.9, 0.24);
             cairo_stroke(cr);
         }},
        {"star",
         [](cairo_t* cr) {
             for (int i = 0; i < 10; ++i) {
                 // Ten points at steps of 36 degrees, starting straight up, alternate between the
                 // tips at radius 0.46 and the notches at 0.19. The first cairo_line_to acts as a
                 // move because the path is still empty. The centre at 0.53 makes up for a star
                 // reaching less far down than up: it spans y from 0.07 to about 0.9.
                 const double r = i % 2 == 0 ? 0.46 : 0.19;
                 const double a = -kPi / 2 + i * kPi / 5;
                 cairo_line_to(cr, 0.5 + r * std::cos(a), 0.53 + r * std::sin(a));
             }
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"arrow_left",
         [](cairo_t* cr) {
             Pen(cr, 0.14, Ends::RoundWithJoins);
             cairo_move_to(cr, 0.64, 0.16);
             cairo_line_to(cr, 0.3, 0.5);
             cairo_line_to(cr, 0.64, 0.84);
             cairo_stroke(cr);
         }},
        {"arrow_right",
         [](cairo_t* cr) {
             Pen(cr, 0.14, Ends::RoundWithJoins);
             cairo_move_to(cr, 0.36, 0.16);
             cairo_line_to(cr, 0.7, 0.5);
             cairo_line_to(cr, 0.36, 0.84);
             cairo_stroke(cr);
         }},
        {"hint",
         [](cairo_t* cr) {
             cairo_arc(cr, 0.5, 0.4, 0.27, 0, 2 * kPi);
             cairo_fill(cr);
             RoundedRect(cr, 0.36, 0.62, 0.28, 0.14, 0.03);
             RoundedRect(cr, 0.4, 0.8, 0.2, 0.08, 0.03);
             cairo_fill(cr);
         }},
        {"reset",
         [](cairo_t* cr) {
             Pen(cr, 0.12, Ends::Round);
             // Runs from -63 to 252 degrees, leaving a gap of 45 degrees near the top. The
             // triangle below covers the arc's starting point at about (0.64, 0.27) and so forms
             // the arrow's head; moving one means moving the other.
             cairo_arc(cr, 0.5, 0.54, 0.3, -kPi * 0.35, kPi * 1.4);
             cairo_stroke(cr);
             cairo_move_to(cr, 0.62, 0.08);
             cairo_line_to(cr, 0.86, 0.3);
             cairo_line_to(cr, 0.56, 0.38);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"music",
         [](cairo_t* cr) {
             cairo_arc(cr, 0.3, 0.74, 0.13, 0, 2 * kPi);
             // cairo links this circle to the first with a straight line. That line encloses no
             // area, so filling shows just the two discs; stroking this path would make it
             // visible.
             cairo_arc(cr, 0.72, 0.66, 0.13, 0, 2 * kPi);
             cairo_fill(cr);
             cairo_move_to(cr, 0.37, 0.74);
             cairo_line_to(cr, 0.37, 0.2);
             cairo_line_to(cr, 0.85, 0.12);
             cairo_line_to(cr, 0.85, 0.66);
             Pen(cr, 0.08);
             cairo_stroke(cr);
         }},
        {"sound",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0.12, 0.38);
             cairo_line_to(cr, 0.3, 0.38);
             cairo_line_to(cr, 0.52, 0.18);
             cairo_line_to(cr, 0.52, 0.82);
             cairo_line_to(cr, 0.3, 0.62);
             cairo_line_to(cr, 0.12, 0.62);
             cairo_close_path(cr);
             cairo_fill(cr);
             Pen(cr, 0.07, Ends::Round);
             cairo_arc(cr, 0.52, 0.5, 0.18, -kPi / 4, kPi / 4);
             cairo_stroke(cr);
             // Each wave is stroked by itself, as two arcs in one path would be joined by a
             // straight line.
             cairo_arc(cr, 0.52, 0.5, 0.32, -kPi / 4, kPi / 4);
             cairo_stroke(cr);
         }},
        {"vibration",
         [](cairo_t* cr) {
             // A phone between two short waves on each side.
             RoundedRect(cr, 0.34, 0.12, 0.32, 0.76, 0.07);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
             RoundedRect(cr, 0.4, 0.2, 0.2, 0.54, 0.02);
             cairo_fill(cr);
             // Back to normal drawing after the cut-out; without this the waves would erase
             // instead of paint.
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
             Pen(cr, 0.06, Ends::Round);
             for (const double side : {-1.0, 1.0}) {
                 for (const double reach : {0.24, 0.36}) {
                     // The arc's centre lies 0.1, its own radius, short of the reach, so the
                     // wave's outermost point is exactly at the reach. On the right, reach 0.24
                     // gives a centre at x = 0.64 and a wave out to 0.74. The left side uses the
                     // angles from 120 to 240 degrees, which mirrors it.
                     cairo_arc(cr, 0.5 + side * (reach - 0.1), 0.5, 0.1,
                               side > 0 ? -kPi / 3 : kPi * 2 / 3, side > 0 ? kPi / 3 : kPi * 4 / 3);
                     cairo_stroke(cr);
                 }
             }
         }},
        {"marks",
         [](cairo_t* cr) {
             // A triangle cell carrying a dot, as the pieces' marks do.
             Pen(cr, 0.08, Ends::RoundWithJoins);
             cairo_move_to(cr, 0.5, 0.1);
             cairo_line_to(cr, 0.92, 0.84);
             cairo_line_to(cr, 0.08, 0.84);
             cairo_close_path(cr);
             cairo_stroke(cr);
             cairo_arc(cr, 0.5, 0.58, 0.12, 0, 2 * kPi);
             cairo_fill(cr);
         }},
        {"gear",
         [](cairo_t* cr) {
             // Eight teeth round a ring with a hole.
             for (int i = 0; i < 8; ++i) {
                 const double a = i * kPi / 4;
                 // Save and restore cover the transformation but not the path. Each tooth is fixed
                 // in place when it is added, so the eight rectangles pile up in one path and are
                 // filled together after the loop. They reach inwards to 0.26, under the disc of
                 // radius 0.3, so no gap shows.
                 cairo_save(cr);
                 cairo_translate(cr, 0.5, 0.5);
                 cairo_rotate(cr, a);
                 cairo_rectangle(cr, -0.08, -0.46, 0.16, 0.2);
                 cairo_restore(cr);
             }
             cairo_fill(cr);
             cairo_arc(cr, 0.5, 0.5, 0.3, 0, 2 * kPi);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
             cairo_arc(cr, 0.5, 0.5, 0.12, 0, 2 * kPi);
             cairo_fill(cr);
         }},
        {"cart",
         [](cairo_t* cr) {
             Pen(cr, 0.08, Ends::RoundWithJoins);
             cairo_move_to(cr, 0.08, 0.18);
             cairo_line_to(cr, 0.22, 0.18);
             cairo_line_to(cr, 0.32, 0.64);
             cairo_line_to(cr, 0.78, 0.64);
             cairo_stroke(cr);
             cairo_move_to(cr, 0.26, 0.28);
             cairo_line_to(cr, 0.88, 0.28);
             cairo_line_to(cr, 0.8, 0.54);
             cairo_line_to(cr, 0.32, 0.54);
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_arc(cr, 0.36, 0.8, 0.07, 0, 2 * kPi);
             cairo_fill(cr);
             cairo_arc(cr, 0.72, 0.8, 0.07, 0, 2 * kPi);
             cairo_fill(cr);
         }},
        {"trash",
         [](cairo_t* cr) {
             RoundedRect(cr, 0.16, 0.2, 0.68, 0.1, 0.03);
             RoundedRect(cr, 0.4, 0.12, 0.2, 0.1, 0.03);
             cairo_fill(cr);
             cairo_move_to(cr, 0.24, 0.34);
             cairo_line_to(cr, 0.76, 0.34);
             cairo_line_to(cr, 0.7, 0.88);
             cairo_line_to(cr, 0.3, 0.88);
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
             Pen(cr, 0.06);
             for (const double x : {0.4, 0.5, 0.6}) {
                 cairo_move_to(cr, x, 0.44);
                 cairo_line_to(cr, x, 0.78);
             }
             cairo_stroke(cr);
         }},
        {"home",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0.5, 0.12);
             cairo_line_to(cr, 0.9, 0.5);
             cairo_line_to(cr, 0.78, 0.5);
             cairo_line_to(cr, 0.78, 0.86);
             cairo_line_to(cr, 0.22, 0.86);
             cairo_line_to(cr, 0.22, 0.5);
             cairo_line_to(cr, 0.1, 0.5);
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
             RoundedRect(cr, 0.42, 0.6, 0.16, 0.26, 0.03);
             cairo_fill(cr);
         }},
        {"gift",
         [](cairo_t* cr) {
             RoundedRect(cr, 0.14, 0.34, 0.72, 0.16, 0.03);
             RoundedRect(cr, 0.2, 0.5, 0.6, 0.38, 0.04);
             cairo_fill(cr);
             Pen(cr, 0.07);
             cairo_arc(cr, 0.38, 0.24, 0.1, 0, 2 * kPi);
             cairo_stroke(cr);
             cairo_arc(cr, 0.62, 0.24, 0.1, 0, 2 * kPi);
             cairo_stroke(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
             cairo_rectangle(cr, 0.46, 0.34, 0.08, 0.54);
             cairo_fill(cr);
         }},
        {"calendar",
         [](cairo_t* cr) {
             RoundedRect(cr, 0.12, 0.2, 0.76, 0.68, 0.08);
             cairo_fill(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
             RoundedRect(cr, 0.2, 0.4, 0.6, 0.4, 0.03);
             cairo_fill(cr);
             // The day squares are painted into the window that was just cut out, so the operator
             // has to go back to normal first.
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
             for (int row = 0; row < 2; ++row) {
                 for (int col = 0; col < 3; ++col) {
                     RoundedRect(cr, 0.26 + col * 0.18, 0.46 + row * 0.17, 0.12, 0.11, 0.02);
                 }
             }
             cairo_fill(cr);
             Pen(cr, 0.08, Ends::Round);
             cairo_move_to(cr, 0.34, 0.1);
             cairo_line_to(cr, 0.34, 0.28);
             cairo_move_to(cr, 0.66, 0.1);
             cairo_line_to(cr, 0.66, 0.28);
             cairo_stroke(cr);
         }},
        {"hand",
         [](cairo_t* cr) {
             // A hand pointing up, its fingertip at (0.43, 0.04), outlined dark so that it reads
             // over light pieces too.
             auto parts = [cr] {
                 RoundedRect(cr, 0.34, 0.04, 0.18, 0.6, 0.09);
                 RoundedRect(cr, 0.5, 0.34, 0.17, 0.3, 0.08);
                 RoundedRect(cr, 0.64, 0.38, 0.15, 0.28, 0.07);
                 RoundedRect(cr, 0.76, 0.44, 0.13, 0.26, 0.06);
                 RoundedRect(cr, 0.3, 0.5, 0.59, 0.46, 0.16);
             };
             auto thumb = [cr] {
                 cairo_move_to(cr, 0.36, 0.72);
                 cairo_line_to(cr, 0.17, 0.52);
             };
             // cairo_get_source only lends the pattern, and the next call replaces it as the
             // source. The extra reference keeps the icon's colour alive until it is set again;
             // cairo_set_source then takes its own, and this one is released.
             cairo_pattern_t* fill = cairo_pattern_reference(cairo_get_source(cr));
             cairo_set_source_rgba(cr, 0.06, 0.1, 0.19, 0.9);
             Pen(cr, 0.07, Ends::RoundWithJoins);
             parts();
             cairo_stroke(cr);
             // The outline is drawn first and the fill over it. The thumb is a thick line and not
             // a closed shape, so its outline is a wider line: 0.22 against 0.15 leaves 0.035 on
             // each side, the same as the visible half of the 0.07 stroke around the other parts.
             Pen(cr, 0.22, Ends::RoundWithJoins);
             thumb();
             cairo_stroke(cr);
             cairo_set_source(cr, fill);
             cairo_pattern_destroy(fill);
             parts();
             cairo_fill(cr);
             Pen(cr, 0.15, Ends::RoundWithJoins);
             thumb();
             cairo_stroke(cr);
         }},
        {"video",
         [](cairo_t* cr) {
             RoundedRect(cr, 0.08, 0.26, 0.58, 0.48, 0.08);
             cairo_fill(cr);
             cairo_move_to(cr, 0.7, 0.5);
             cairo_line_to(cr, 0.92, 0.3);
             cairo_line_to(cr, 0.92, 0.7);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
    };
    return icons;
}

// The colour-blind marks: small shapes, each distinct at a glance, drawn on a unit square. A
// mark is a path that is filled, or stroked with the pen's width when it has one.
struct MarkShape {
    // Only lays down the path; DrawMark chooses colour and width and calls it twice, once for the
    // rim and once for the ink. It must give the same path both times and may count on an empty
    // one to start with.
    std::function<void(cairo_t*)> path;
    double pen = 0.0;
};

const std::map<std::string, MarkShape>& Marks() {
    static const std::map<std::string, MarkShape> marks = {
        {"dot", {[](cairo_t* cr) { cairo_arc(cr, 0.5, 0.5, 0.3, 0, 2 * kPi); }}},
        {"ring", {[](cairo_t* cr) { cairo_arc(cr, 0.5, 0.5, 0.3, 0, 2 * kPi); }, 0.14}},
        {"bar",
         {[](cairo_t* cr) {
              cairo_move_to(cr, 0.14, 0.5);
              cairo_line_to(cr, 0.86, 0.5);
          },
          0.2}},
        {"post",
         {[](cairo_t* cr) {
              cairo_move_to(cr, 0.5, 0.14);
              cairo_line_to(cr, 0.5, 0.86);
          },
          0.2}},
        {"plus",
         {[](cairo_t* cr) {
              cairo_move_to(cr, 0.14, 0.5);
              cairo_line_to(cr, 0.86, 0.5);
              cairo_move_to(cr, 0.5, 0.14);
              cairo_line_to(cr, 0.5, 0.86);
          },
          0.16}},
        {"cross",
         {[](cairo_t* cr) {
              cairo_move_to(cr, 0.2, 0.2);
              cairo_line_to(cr, 0.8, 0.8);
              cairo_move_to(cr, 0.8, 0.2);
              cairo_line_to(cr, 0.2, 0.8);
          },
          0.16}},
        {"square", {[](cairo_t* cr) { cairo_rectangle(cr, 0.24, 0.24, 0.52, 0.52); }}},
        {"diamond", {[](cairo_t* cr) {
             cairo_move_to(cr, 0.5, 0.12);
             cairo_line_to(cr, 0.88, 0.5);
             cairo_line_to(cr, 0.5, 0.88);
             cairo_line_to(cr, 0.12, 0.5);
             cairo_close_path(cr);
         }}},
        {"pair", {[](cairo_t* cr) {
             cairo_new_sub_path(cr);
             cairo_arc(cr, 0.27, 0.5, 0.17, 0, 2 * kPi);
             // Keeps the two discs apart. DrawMark strokes the path of filled marks as well, for
             // the rim, and without this a line joining the discs would show.
             cairo_new_sub_path(cr);
             cairo_arc(cr, 0.73, 0.5, 0.17, 0, 2 * kPi);
         }}},
        {"wedge",
         {[](cairo_t* cr) {
              cairo_move_to(cr, 0.5, 0.16);
              cairo_line_to(cr, 0.84, 0.8);
              cairo_line_to(cr, 0.16, 0.8);
              cairo_close_path(cr);
          },
          0.12}},
        {"stripes",
         {[](cairo_t* cr) {
              cairo_move_to(cr, 0.16, 0.3);
              cairo_line_to(cr, 0.84, 0.3);
              cairo_move_to(cr, 0.16, 0.7);
              cairo_line_to(cr, 0.84, 0.7);
          },
          0.16}},
        {"star", {[](cairo_t* cr) {
             for (int i = 0; i < 10; ++i) {
                 const double r = i % 2 == 0 ? 0.44 : 0.2;
                 const double a = -kPi / 2 + i * kPi / 5;
                 cairo_line_to(cr, 0.5 + r * std::cos(a), 0.54 + r * std::sin(a));
             }
             cairo_close_path(cr);
         }}},
    };
    return marks;
}

// A dark mark with a light rim, so that it reads on the lightest and the darkest piece colour.
nlohmann::ordered_json DrawMark(const Spec& s, Canvas& c, int size) {
    const std::string shape = s.String("shape");
    auto it = Marks().find(shape);
    if (it == Marks().end()) {
        // The map is sorted by key, so the message lists the known shapes in alphabetical order
        // and follows the table by itself when one is added.
        std::string known;
        for (const auto& [name, mark] : Marks()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        s.Fail("unknown mark shape \"" + shape + "\" (known: " + known + ")");
    }
    const Rgba ink = s.Colour("colour", "#141a2ae0");
    const Rgba rim = s.Colour("rim", "#ffffffb0");
    const MarkShape& mark = it->second;
    cairo_t* cr = c.cr;
    cairo_scale(cr, size, size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    constexpr double kRim = 0.1;
    mark.path(cr);
    SetColour(cr, rim);
    // The rim is a wider stroke beneath the ink, which leaves 0.05 showing on each side. A mark
    // with pen 0.14 gets a stroke of 0.24; a filled one has pen 0 and gets 0.1, centred on its
    // outline. On the default 36 px mark that is a rim of 1.8 px.
    cairo_set_line_width(cr, mark.pen + kRim);
    cairo_stroke(cr);
    // The stroke above has used up the path, so it is laid down again for the ink.
    mark.path(cr);
    SetColour(cr, ink);
    if (mark.pen > 0) {
        cairo_set_line_width(cr, mark.pen);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    return Meta(0.5, 0.5);
}

nlohmann::ordered_json DrawIcon(const Spec& s, Canvas& c, int size) {
    const std::string shape = s.String("shape");
    auto it = Icons().find(shape);
    if (it == Icons().end()) {
        std::string known;
        for (const auto& [name, painter] : Icons()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        s.Fail("unknown icon shape \"" + shape + "\" (known: " + known + ")");
    }
    cairo_t* cr = c.cr;
    cairo_scale(cr, size, size);
    // The colour is set before the painter runs, as painters draw with whatever source they find;
    // "hand" even reads it back.
    SetColour(cr, s.Colour("colour", "#ffffff"));
    it->second(cr);
    return Meta(0.5, 0.5);
}

// A vertical gradient from top to bottom under a faint triangle lattice of that side (none when
// the lines are transparent).
void PaintBackground(cairo_t* cr, int w, int h, const Rgba& top, const Rgba& bottom,
                     const Rgba& lines, double side) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    // Covers everything the current clip allows, which is how DrawAppIcon gets its rounded
    // corners.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (lines.a <= 0) {
        return;
    }
    const double rowHeight = side * std::sqrt(3.0) / 2;
    SetColour(cr, lines);
    cairo_set_line_width(cr, 2);
    for (double y = 0; y <= h + rowHeight; y += rowHeight) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    // Two lines leave each point of the top edge, one to each side, at 60 degrees to the rows.
    // Over one row they move sideways by half a side, so lines from neighbouring points meet
    // exactly on the next row. The range starts and ends h beyond the picture, more than the h /
    // √3 a line drifts, so the lower corners are covered too.
    for (double x = -h; x <= w + h; x += side) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + h / std::sqrt(3.0), h);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x - h / std::sqrt(3.0), h);
    }
    // All lines are stroked as one path, so a translucent colour does not get darker where they
    // cross.
    cairo_stroke(cr);
}

nlohmann::ordered_json DrawBackground(const Spec& s, Canvas& c, int w, int h) {
    // The lattice is the board's own grid at twice its size.
    PaintBackground(c.cr, w, h, s.Colour("top"), s.Colour("bottom"), s.Colour("lines", "#ffffff0a"),
                    s.Number("latticeSide", 200, 20, 2000));
    return Meta(0.5, 0.5);
}

// The game's mark, as the cover shows it: one large triangle of four cells, three pointing up
// round one pointing down, on the background's gradient. An installed app's icon: "mark" is
// the large triangle's side as a share of the icon's, "corner" the radius of its rounded
// corners (0: square, for icons that the system masks into its own shape).
void DrawAppIcon(const Spec& s, Canvas& c, int size) {
    const double mark = s.Number("mark", 0.7, 0.1, 1.0);
    const double corner = s.Number("corner", 0, 0, 0.5);
    const Rgba colours[4] = {s.Colour("topCell", "#009E73"), s.Colour("leftCell", "#E69F00"),
                             s.Colour("middleCell", "#D8DEE9"), s.Colour("rightCell", "#56B4E9")};
    cairo_t* cr = c.cr;
    // The clip is never lifted, so background and cells alike are held within the rounded square.
    // A corner of 0.5 gives a full circle.
    if (corner > 0) {
        RoundedRect(cr, 0, 0, size, size, corner * size);
        cairo_clip(cr);
    }
    // The default line colour is fully transparent, and PaintBackground then skips the lattice.
    PaintBackground(cr, size, size, s.Colour("top"), s.Colour("bottom"),
                    s.Colour("lines", "#00000000"), size / 4.0);
    // The cells in their own space (side 100); the large triangle's middle sits halfway between
    // its centroid and the middle of its box, where the eye puts a triangle's centre.
    const double scale = mark * size / (2 * kSide);
    const double largeHeight = 2 * kHeight;
    // The centroid lies at 2/3 of the height from the top and the box's middle at 1/2; their mean
    // is 7/12 of 173.2, or about 101.
    const double centreY = largeHeight * (2.0 / 3.0 + 0.5) / 2;
    struct Cell {
        double x, y;  // the cell canvas's top-left in the large triangle's space
        int orientation;
    };
    // The order matches colours: top, left, middle, right. The middle cell is moved up by the 0.4
    // px that a downward triangle leaves free above its base, so that its base lies exactly on the
    // line where the top cell ends.
    const Cell cells[4] = {{kSide / 2, 0, 1},
                           {0, kHeight, 1},
                           {kSide / 2, kHeight - (kCellCanvasHeight - kHeight), 0},
                           {kSide, kHeight, 1}};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, size / 2.0, size / 2.0);
        cairo_scale(cr, scale, scale);
        // The transformation set last applies first: a cell's point is moved to its place in the
        // large triangle, with that triangle's middle as the origin, then scaled, then moved to
        // the icon's centre. Changing the order of these calls would move or resize the cells
        // wrongly.
        cairo_translate(cr, -kSide + cells[i].x, -centreY + cells[i].y);
        PaintCell(cr, cells[i].orientation, colours[i]);
        cairo_restore(cr);
    }
}

}  // namespace

// Draws the sprites in the recipe's order and returns for each a PNG and its .meta, or the PNG
// alone for an app icon. Nothing is written here, and the first error throws away what was drawn
// so far. An empty "sprites" list gives an empty result.
OutputFiles Art::Draw(const nlohmann::json& recipe, const std::string& recipeFile) {
    if (!recipe.is_object() || !recipe.contains("sprites") || !recipe["sprites"].is_array()) {
        throw RecipeError(recipeFile, "an art recipe is {\"sprites\": [ ... ]}");
    }
    // Pictures that are shown larger than they are drawn would be scaled up: a recipe may draw
    // its pictures at twice or more their size.
    int density = 1;
    if (recipe.contains("density")) {
        const nlohmann::json& d = recipe["density"];
        // Only whole JSON numbers pass, so 2.0 is refused although its value is whole.
        if (!d.is_number_integer() || d.get<int>() < 1 || d.get<int>() > 4) {
            throw RecipeError(recipeFile, "\"density\" must be a whole number from 1 to 4");
        }
        density = d.get<int>();
    }
    OutputFiles out;
    std::map<std::string, bool> seen;
    for (const nlohmann::json& item : recipe["sprites"]) {
        const Spec s(item, recipeFile);
        // Names become file names, so a second use would give two outputs with one name. Looking
        // up a new name adds it as false, and it is set to true just below. App icons share these
        // names.
        if (seen[s.name()]) {
            s.Fail("the name is used twice");
        }
        seen[s.name()] = true;
        const std::string draw = s.String("draw");
        nlohmann::ordered_json meta;
        std::string png;
        if (draw == "appicon") {
            // Not a sprite of the game: a picture for the system, at its own size in pixels
            // and without a .meta.
            const int size = static_cast<int>(s.Number("size", 192, 16, 1024));
            // An app icon always uses density 1, so "size" is the exact size of the file even in a
            // recipe with a higher density. The continue below skips the metadata steps.
            Canvas c(size, size, 1);
            DrawAppIcon(s, c, size);
            png = c.Png();
            if (png.empty()) {
                s.Fail("cairo could not encode the picture");
            }
            out.push_back({s.name() + ".png", std::move(png)});
            continue;
        }
        if (draw == "cell" || draw == "border" || draw == "hint") {
            // These three kinds share one canvas size and pivot, so a hint or a border can be laid
            // over a cell and fit it.
            Canvas c(static_cast<int>(kSide), kCellCanvasHeight, density);
            meta = draw == "cell"   ? DrawCell(s, c)
                   : draw == "hint" ? DrawHint(s, c)
                                    : DrawBorder(s, c);
            png = c.Png();
        } else if (draw == "button") {
            const int w = static_cast<int>(s.Number("width", 240, 96, 2048));
            const int h = static_cast<int>(s.Number("height", 112, 96, 2048));
            Canvas c(w, h, density);
            meta = DrawButton(s, c, w, h);
            png = c.Png();
        } else if (draw == "icon") {
            const int size = static_cast<int>(s.Number("size", 96, 16, 1024));
            Canvas c(size, size, density);
            meta = DrawIcon(s, c, size);
            png = c.Png();
        } else if (draw == "mark") {
            const int size = static_cast<int>(s.Number("size", 36, 8, 256));
            Canvas c(size, size, density);
            meta = DrawMark(s, c, size);
            png = c.Png();
        } else if (draw == "background") {
            const int w = static_cast<int>(s.Number("width", 720, 1, 4096));
            const int h = static_cast<int>(s.Number("height", 1280, 1, 4096));
            Canvas c(w, h, density);
            meta = DrawBackground(s, c, w, h);
            png = c.Png();
        } else {
            s.Fail("unknown \"draw\" \"" + draw +
                   "\" (cell, hint, border, button, icon, mark, background or appicon)");
        }
        if (png.empty()) {
            s.Fail("cairo could not encode the picture");
        }
        // Painters return metadata for density 1, while the canvas was already drawn larger, so
        // the two are brought into line here, once for each sprite.
        ApplyDensity(meta, density);
        out.push_back({s.name() + ".png", std::move(png)});
        out.push_back({s.name() + ".png.meta", meta.dump()});
    }
    return out;
}

}  // namespace ContentBuilder
