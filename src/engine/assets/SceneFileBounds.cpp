/*
 * Keeps scene and template JSON within fixed limits in two steps. Parse hands the byte, nesting
 * and value limits to BoundedJson; CheckObjects then walks the parsed object nodes and counts
 * their depth, number and components, stopping at the first bound broken.
 */
#include "engine/assets/SceneFileBounds.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/BoundedJson.h"

namespace Engine {

std::optional<nlohmann::json> SceneFileBounds::Parse(std::string_view text, std::string& error) {
    return BoundedJson::Parse(text, {kMaxBytes, kMaxJsonDepth, kMaxJsonValues}, error);
}

std::string SceneFileBounds::CheckObjects(const std::vector<const nlohmann::json*>& topObjects) {
    // Walked with a list of its own rather than by recursion, so no file can overflow the stack.
    std::vector<std::pair<const nlohmann::json*, int>> open;
    // Pushed in reverse because entries are taken from the back, so nodes are visited in file
    // order.
    for (auto it = topObjects.rbegin(); it != topObjects.rend(); ++it) {
        open.emplace_back(*it, 0);
    }
    int objects = 0;
    std::size_t components = 0;
    while (!open.empty()) {
        // Copied, since pop_back destroys the entry. Top objects have depth 0, so depth 64 passes
        // and 65 is refused.
        const auto [node, depth] = open.back();
        open.pop_back();
        if (depth > kMaxDepth) {
            return fmt::format("objects are nested more than {} levels deep", kMaxDepth);
        }
        if (++objects > kMaxObjects) {
            return fmt::format("it holds more than {} objects", kMaxObjects);
        }
        const auto componentList = node->find("components");
        if (componentList != node->end() && componentList->is_array()) {
            components += componentList->size();
            if (components > kMaxComponents) {
                return fmt::format("it holds more than {} components", kMaxComponents);
            }
        }
        const auto children = node->find("children");
        if (children != node->end() && children->is_array()) {
            for (auto child = children->rbegin(); child != children->rend(); ++child) {
                // Entries that are not objects are skipped and not counted.
                if (child->is_object()) {
                    open.emplace_back(&*child, depth + 1);
                }
            }
        }
    }
    return {};
}

}  // namespace Engine
