/*
 * Turns a JSON layout report into lines of text, one for each fault. Rectangles are unpacked into
 * corner boxes, and small predicates on boxes and on slash-separated paths decide what leaves,
 * overlaps or hides what. LayoutFaults applies them in four passes, which also set the order of
 * the lines: each button, pairs of buttons, each text, pairs of texts. Nothing is kept between
 * calls, and a missing key that is read with at() throws instead of adding a line.
 */
#include "LayoutCheck.h"

#include <algorithm>

#include <fmt/format.h>

namespace Testing {
namespace {

// In screen pixels. It loosens Inside and the size checks and tightens Overlap, so a stray of one
// pixel is forgiven in each of them.
constexpr float kSlack = 1.0f;

struct Box {
    float x0, y0, x1, y1;
};

// A report gives x, y, width and height, so [10, 20, 30, 30] becomes the corners 10, 20 and 40,
// 50.
Box BoxOf(const nlohmann::json& r) {
    const float x = r[0].get<float>();
    const float y = r[1].get<float>();
    return {x, y, x + r[2].get<float>(), y + r[3].get<float>()};
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack &&
           inner.x1 <= outer.x1 + kSlack && inner.y1 <= outer.y1 + kSlack;
}

// The area two boxes share beyond the slack.
bool Overlap(const Box& a, const Box& b) {
    // Negative when the boxes are apart, so width and height are tested separately: two negative
    // sides would multiply to a positive area. Spans 10 to 40 and 30 to 60 share 10; boxes that
    // merely touch share 0.
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > kSlack && h > kSlack;
}

std::string Text(const Box& b) {
    return fmt::format("[{:.0f}, {:.0f} - {:.0f}, {:.0f}]", b.x0, b.y0, b.x1, b.y1);
}

// One of the paths lies inside the other's object.
bool Nested(const std::string& a, const std::string& b) {
    auto under = [](const std::string& child, const std::string& parent) {
        // The slash keeps C/AB from counting as a child of C/A, and the length test comes first so
        // that the index stays inside child.
        return child.size() > parent.size() && child.compare(0, parent.size(), parent) == 0 &&
               child[parent.size()] == '/';
    };
    return a == b || under(a, b) || under(b, a);
}

// A touch on the middle of the button reaches it (or a button inside it).
bool TakesTouches(const nlohmann::json& button) {
    // Null for a button behind a popup's mask, which therefore takes no touches.
    const nlohmann::json& taker = button.at("touchGoesTo");
    return taker.is_string() && Nested(taker.get<std::string>(), button.at("path"));
}

// Nothing lies over the text: a touch on its glyphs reaches it or what holds it, or nothing.
bool InFront(const nlohmann::json& text) {
    // A text without this key stays out of the comparison between texts, while a null value means
    // that nothing lies over it.
    if (!text.contains("topmost")) {
        return false;
    }
    const nlohmann::json& top = text.at("topmost");
    return top.is_null() || Nested(top.get<std::string>(), text.at("path"));
}

}  // namespace

std::vector<std::string> LayoutFaults(const nlohmann::json& report) {
    std::vector<std::string> faults;
    const Box safe = BoxOf(report.at("safeArea"));
    // Screen pixels per density-independent pixel.
    const float perDp = report.at("dpi").get<float>() / 160.0f;
    auto dp = [perDp](float px) { return fmt::format("{:.1f} dp", px / perDp); };
    const nlohmann::json& buttons = report.at("buttons");
    for (const nlohmann::json& b : buttons) {
        const std::string path = b.at("path");
        const Box box = BoxOf(b.at("rect"));
        if (!Inside(box, safe)) {
            faults.push_back("button " + path + " " + Text(box) + " leaves the safe area " +
                             Text(safe));
        }
        const float w = box.x1 - box.x0;
        const float h = box.y1 - box.y0;
        // The shorter side decides. At 40 dpi a pixel is 4 dp, so 48 dp are 12 pixels: a side of
        // 11 still passes, one of 10 does not.
        if (std::min(w, h) + kSlack < kMinButtonDp * perDp) {
            faults.push_back("button " + path + " " + Text(box) + " is " + dp(w) + " by " + dp(h) +
                             ", less than " + dp(kMinButtonDp * perDp));
        }
        // A button wholly under another is reported here and then skipped by the pair loop,
        // because it takes no touches, so it yields one line and not two.
        const nlohmann::json& taker = b.at("touchGoesTo");
        const bool covered = b.value("covered", false);
        if (taker.is_string() && !Nested(taker.get<std::string>(), path) && !covered) {
            faults.push_back("button " + path + " lies under the button " +
                             taker.get<std::string>());
        }
    }
    // Buttons that take touches (not those behind a popup's mask or under another button)
    // must not share any area.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const nlohmann::json& a = buttons[i];
            const nlohmann::json& b = buttons[j];
            const std::string pa = a.at("path");
            const std::string pb = b.at("path");
            // A button inside another, such as a close button on a card, may share its area.
            if (!TakesTouches(a) || !TakesTouches(b) || Nested(pa, pb)) {
                continue;
            }
            if (Overlap(BoxOf(a.at("rect")), BoxOf(b.at("rect")))) {
                faults.push_back("buttons " + pa + " " + Text(BoxOf(a.at("rect"))) + " and " + pb +
                                 " " + Text(BoxOf(b.at("rect"))) + " overlap");
            }
        }
    }
    for (const nlohmann::json& t : report.at("texts")) {
        const std::string label = "text " + t.at("path").get<std::string>() + " \"" +
                                  t.at("text").get<std::string>() + "\"";
        const Box box = BoxOf(t.at("rect"));
        if (!Inside(box, safe)) {
            faults.push_back(label + " " + Text(box) + " leaves the safe area " + Text(safe));
        }
        if (t.contains("ink") && !Inside(BoxOf(t.at("ink")), box)) {
            faults.push_back(label + ": its glyphs " + Text(BoxOf(t.at("ink"))) +
                             " leave its rectangle " + Text(box));
        }
        // A button that takes touches lying over the text hides it; a popup over the text
        // does not count.
        if (t.contains("topmost") && t.at("topmost").is_string() && !InFront(t) &&
            !t.value("covered", false)) {
            const std::string top = t.at("topmost");
            // Looks for the button that is the topmost object or holds it. If there is none, for
            // example when a plain picture is on top, no line is added.
            for (const nlohmann::json& b : buttons) {
                const std::string path = b.at("path");
                if (TakesTouches(b) && (top == path || top.rfind(path + "/", 0) == 0)) {
                    faults.push_back(label + " lies under the button " + path);
                    break;
                }
            }
        }
        const float size = t.at("size").get<float>();
        if (size + kSlack < kMinTextDp * perDp) {
            faults.push_back(label + " is drawn at " + dp(size) + ", less than " +
                             dp(kMinTextDp * perDp));
        }
    }
    const nlohmann::json& texts = report.at("texts");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const nlohmann::json& a = texts[i];
            const nlohmann::json& b = texts[j];
            // Glyph boxes are compared, not rectangles, since the empty margins of two texts may
            // cross harmlessly. A text behind a popup is not in front, so the popup's own texts
            // are not held against it.
            if (!a.contains("ink") || !b.contains("ink") || !InFront(a) || !InFront(b) ||
                Nested(a.at("path"), b.at("path"))) {
                continue;
            }
            if (Overlap(BoxOf(a.at("ink")), BoxOf(b.at("ink")))) {
                faults.push_back("texts " + a.at("path").get<std::string>() + " \"" +
                                 a.at("text").get<std::string>() + "\" and " +
                                 b.at("path").get<std::string>() + " \"" +
                                 b.at("text").get<std::string>() + "\" overlap");
            }
        }
    }
    return faults;
}

}  // namespace Testing
