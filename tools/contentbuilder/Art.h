#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Output.h"

namespace ContentBuilder {

// Sprites drawn with cairo from an art recipe: a list of {"name", "draw", ...} objects. Each
// sprite gives "name.png" and "name.png.meta" (pivot, pixels per unit, optional nine-slice
// border). Kinds: "cell" (a board triangle), "border" (one edge of a triangle), "button" (a
// rounded rectangle), "icon" (a symbol), "background" (a full-screen gradient); and "appicon",
// the game's mark as an installed app's icon, which is no sprite: "name.png" alone, at its
// "size" in pixels whatever the recipe's density.
class Art {
public:
    // recipeFile names the recipe in error messages.
    static OutputFiles Draw(const nlohmann::json& recipe, const std::string& recipeFile);
};

}  // namespace ContentBuilder
