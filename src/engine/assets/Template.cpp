/*
 * Builds a template from text only after the JSON has passed both SceneFileBounds checks and
 * proved to be a single object.
 */
#include "engine/assets/Template.h"

#include <nlohmann/json.hpp>

#include "engine/assets/SceneFileBounds.h"

namespace Engine {

Template::Template(std::unique_ptr<nlohmann::json> root) : root_(std::move(root)) {}
// Defined here because unique_ptr needs the complete JSON type to delete it, and the header only
// forward-declares that type.
Template::~Template() = default;

std::shared_ptr<Template> Template::Parse(const std::string& name, std::string_view text,
                                          std::string& error) {
    std::optional<nlohmann::json> parsed = SceneFileBounds::Parse(text, error);
    if (!parsed) {
        return nullptr;
    }
    if (!parsed->is_object()) {
        error = "a template must be one object node";
        return nullptr;
    }
    error = SceneFileBounds::CheckObjects({&*parsed});
    if (!error.empty()) {
        return nullptr;
    }
    auto root = std::make_unique<nlohmann::json>(std::move(*parsed));
    // The constructor is private, so make_shared could not call it.
    auto t = std::shared_ptr<Template>(new Template(std::move(root)));
    t->SetName(name);
    return t;
}

}  // namespace Engine
