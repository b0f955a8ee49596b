#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// What one scene or template file may hold. The shipped files nest objects five levels deep and
// hold a few dozen objects; a file beyond these bounds is damaged or hostile and is refused whole
// where it is read, before anything of it is built, so loading never costs more than a bounded
// multiple of the file's size and never recurses without end.
class SceneFileBounds {
public:
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
    // Levels of children below a top object.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxObjects = 10000;
    static constexpr int kMaxComponents = 40000;
    // JSON nesting: two levels per level of children and room for the designer values.
    static constexpr int kMaxJsonDepth = 2 * kMaxDepth + 32;
    static constexpr std::size_t kMaxJsonValues = 2 * 1024 * 1024;

    // The file's JSON, or none and the bound it broke.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    // The object nodes' nesting and numbers, from the top objects down (children are followed
    // the way the scene loader follows them); empty when they keep within the bounds.
    static std::string CheckObjects(const std::vector<const nlohmann::json*>& topObjects);
};

}  // namespace Engine
