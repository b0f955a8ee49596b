/*
 * Describes JSON values for error messages and reads colours. Both forms of a colour, hex text and
 * a list of numbers, end in the same 0..1 channels, and out is set only once the whole value has
 * proved valid.
 */
#include "engine/core/FieldCodec.h"

#include <cstdlib>

namespace Engine {

std::string detail::Describe(const nlohmann::json& j) {
    constexpr std::size_t kLongest = 80;
    if (j.is_array()) {
        if (j.empty()) {
            return "[]";
        }
        return "a list of " + std::to_string(j.size()) + (j.size() == 1 ? " value" : " values");
    }
    if (j.is_object()) {
        return j.empty() ? "{}" : "an object";
    }
    std::string text = j.dump();
    // Longer text is cut after 80 bytes.
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest) + "…";
    }
    return text;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, FieldContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Length, '#' and digits are checked first, so strtol below sees only hex pairs: "#ff8000"
        // gives 255, 128, 0 and alpha 255.
        const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk) {
            ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + detail::Describe(j));
            return false;
        }
        auto byte = [&](std::size_t at) {
            return static_cast<int>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16));
        };
        out = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        return true;
    }
    // A list of three leaves alpha at 1.
    float v[4] = {1, 1, 1, 1};
    if (!detail::ReadNumbers(j, v, 3, 4, ctx, "[r, g, b] or [r, g, b, a]")) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace Engine
