#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// JSON text from outside the program (files, bundles), parsed only when it keeps within bounds
// on its size, its nesting and its number of values, so a hostile file costs no more memory and
// time than its bounds allow. The bounds are checked in a first pass that builds nothing. A NUL
// byte anywhere makes the text invalid: the parser would stop at it and take what came before it
// for the whole text.
class BoundedJson {
public:
    struct Limits {
        std::size_t maxBytes = 0;
        int maxDepth = 0;           // arrays and objects inside each other
        std::size_t maxValues = 0;  // every value, keys not counted
    };

    // The value, or none and why (the bound that was broken, or "not valid JSON").
    static std::optional<nlohmann::json> Parse(std::string_view text, const Limits& limits,
                                               std::string& error);
    // Where the text holds a NUL byte; none when it holds none.
    static std::optional<std::size_t> NulAt(std::string_view text);
};

}  // namespace Engine
