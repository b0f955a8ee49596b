/*
 * Turns a script's text into checked lines sorted by frame, and finds the lines of a given frame.
 * Parse goes through the text line by line, has ParseLine check the JSON and fill a Line, and
 * stops at the first bad one, so a script is taken whole or not at all. The sort at the end of
 * Parse is what allows LinesOf its binary search. A line holds one action and only the keys that
 * belong to it, so a misspelt key is reported instead of being ignored.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

bool ParseLine(const nlohmann::json& j, InputScript::Line& out, std::string& error) {
    if (!j.is_object()) {
        error = "expected a JSON object";
        return false;
    }
    const auto frame = j.find("frame");
    // The tests run from left to right, and the value is read only once it is known to be an
    // integer. A frame written as 30.0 is refused, since JSON parsing makes it a float.
    if (frame == j.end() || !frame->is_number_integer() || frame->get<long long>() < 1) {
        error = "\"frame\" must be a whole number from 1 on";
        return false;
    }
    out.frame = frame->get<std::uint64_t>();
    // Each branch below adds the keys its action may use, and the loop at the end refuses the
    // rest. The first action found decides the branch: a line with both "touch" and "tap" is read
    // as a touch and then fails with unknown key "tap".
    std::set<std::string> allowed = {"frame"};
    if (j.contains("touch")) {
        const nlohmann::json& action = j["touch"];
        static const std::pair<const char*, InputScript::Kind> actions[] = {
            {"down", InputScript::Kind::TouchDown},
            {"move", InputScript::Kind::TouchMove},
            {"up", InputScript::Kind::TouchUp},
            {"cancel", InputScript::Kind::TouchCancel}};
        bool known = false;
        for (const auto& [name, kind] : actions) {
            // The type is tested first because get<std::string> throws on a value that is not a
            // string.
            if (action.is_string() && action.get<std::string>() == name) {
                out.kind = kind;
                known = true;
            }
        }
        if (!known) {
            error = "\"touch\" must be \"down\", \"move\", \"up\" or \"cancel\"";
            return false;
        }
        allowed.insert({"touch", "x", "y", "finger"});
        const bool needsPosition = out.kind != InputScript::Kind::TouchCancel;
        for (const char* axis : {"x", "y"}) {
            const auto it = j.find(axis);
            // Only a cancel may leave out x or y. If it does give one, the value must still be a
            // number, and it is stored like any other.
            if (it == j.end() && !needsPosition) {
                continue;
            }
            if (it == j.end() || !it->is_number()) {
                error = std::string("a touch needs \"") + axis + "\" as a number of pixels";
                return false;
            }
            (axis[0] == 'x' ? out.position.x : out.position.y) = it->get<float>();
        }
        if (const auto it = j.find("finger"); it != j.end()) {
            if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 63) {
                error = "\"finger\" must be a whole number from 0 to 63";
                return false;
            }
            out.finger = it->get<int>();
        }
    } else if (j.contains("screenshot") || j.contains("layout")) {
        // With both keys present "screenshot" wins, and "layout" is then refused as unknown.
        const char* key = j.contains("screenshot") ? "screenshot" : "layout";
        const nlohmann::json& path = j[key];
        if (!path.is_string() || path.get<std::string>().empty()) {
            error = std::string("\"") + key + "\" must be the path of the file to write";
            return false;
        }
        out.kind =
            j.contains("screenshot") ? InputScript::Kind::Screenshot : InputScript::Kind::Layout;
        out.path = path.get<std::string>();
        allowed.insert(key);
    } else if (j.contains("app")) {
        const nlohmann::json& state = j["app"];
        if (state == "background") {
            out.kind = InputScript::Kind::Background;
        } else if (state == "foreground") {
            out.kind = InputScript::Kind::Foreground;
        } else {
            error = "\"app\" must be \"background\" or \"foreground\"";
            return false;
        }
        allowed.insert("app");
    } else if (j.contains("key")) {
        // Comparing the JSON value itself needs no type test: a number or an object is just
        // unequal to the string.
        if (j["key"] != "back") {
            error = "\"key\" must be \"back\"";
            return false;
        }
        out.kind = InputScript::Kind::BackKey;
        allowed.insert("key");
    } else if (j.contains("screen")) {
        const nlohmann::json& size = j["screen"];
        if (!size.is_string() ||
            !InputScript::ParseScreenSize(size.get<std::string>(), out.width, out.height)) {
            error = "\"screen\" must be a size like \"1080x2400\", each side from 1 to " +
                    std::to_string(InputScript::kMaxScreenSide);
            return false;
        }
        out.kind = InputScript::Kind::ScreenSize;
        allowed.insert("screen");
    } else if (j.contains("quit")) {
        if (j["quit"] != true) {
            error = "\"quit\" must be true";
            return false;
        }
        out.kind = InputScript::Kind::Quit;
        allowed.insert("quit");
    } else if (j.contains("tap")) {
        const nlohmann::json& target = j["tap"];
        if (!target.is_string() || target.get<std::string>().empty()) {
            error = "\"tap\" must be the name of the object to tap";
            return false;
        }
        out.kind = InputScript::Kind::Tap;
        out.target = target.get<std::string>();
        // A tap finds its position from the object when it runs, so x and y are not allowed here.
        allowed.insert({"tap", "finger"});
        if (const auto it = j.find("finger"); it != j.end()) {
            if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 63) {
                error = "\"finger\" must be a whole number from 0 to 63";
                return false;
            }
            out.finger = it->get<int>();
        }
    } else {
        error =
            "expected \"touch\", \"tap\", \"screenshot\", \"layout\", \"app\", \"key\", "
            "\"screen\" or \"quit\"";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (!allowed.count(key)) {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

bool InputScript::ParseScreenSize(const std::string& text, int& width, int& height) {
    // Both sides must be one to five digits around a single x. For "1080x2400", x is 4, which is
    // also the first place without a digit, and the four characters after it are all digits.
    // Signs, spaces and a second x fail these tests.
    const std::size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 ||
        text.size() - x - 1 > 5 || text.find_first_not_of("0123456789") != x ||
        text.find_first_not_of("0123456789", x + 1) != std::string::npos) {
        return false;
    }
    // At most five digits reach this point, so the value is 99999 or less and stoi can neither
    // overflow nor throw. "100000x1" was already refused for its six digits.
    const int w = std::stoi(text.substr(0, x));
    const int h = std::stoi(text.substr(x + 1));
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) {
        return false;
    }
    // The outputs are written only on success; a refused text leaves the caller's values alone.
    width = w;
    height = h;
    return true;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines are counted too, so the number in an error matches the line in the file.
        ++number;
        if (raw.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // With exceptions switched off, text that is not JSON comes back as a discarded value,
        // which is tested below.
        const nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
        Line line;
        std::string why;
        if (j.is_discarded()) {
            why = "not JSON";
        } else if (!ParseLine(j, line, why)) {
            why = why.empty() ? "not a script line" : why;
        } else {
            script.lines_.push_back(std::move(line));
            continue;
        }
        error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    }
    // The sort must be stable: lines of the same frame keep their file order, so a down written
    // before an up is also handed out first.
    std::stable_sort(script.lines_.begin(), script.lines_.end(),
                     [](const Line& a, const Line& b) { return a.frame < b.frame; });
    return script;
}

// The pointers lead into lines_, so they hold only while this script lives unchanged. With lines
// for frames 30, 40, 40 and 50, frame 40 gives the middle two; frame 45 lands on the line of 50
// and gives none.
std::vector<const InputScript::Line*> InputScript::LinesOf(std::uint64_t frame) const {
    std::vector<const Line*> out;
    const auto first = std::lower_bound(lines_.begin(), lines_.end(), frame,
                                        [](const Line& l, std::uint64_t f) { return l.frame < f; });
    for (auto it = first; it != lines_.end() && it->frame == frame; ++it) {
        out.push_back(&*it);
    }
    return out;
}

}  // namespace Engine
