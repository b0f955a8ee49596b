#include "engine/assets/Template.h"

#include <nlohmann/json.hpp>

namespace Engine {

Template::Template(std::unique_ptr<nlohmann::json> root) : root_(std::move(root)) {}
Template::~Template() = default;

std::shared_ptr<Template> Template::Parse(const std::string& name, std::string_view text,
                                          std::string& error) {
    auto root = std::make_unique<nlohmann::json>(nlohmann::json::parse(text, nullptr, false));
    if (root->is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    if (!root->is_object()) {
        error = "a template must be one object node";
        return nullptr;
    }
    auto t = std::shared_ptr<Template>(new Template(std::move(root)));
    t->SetName(name);
    return t;
}

}  // namespace Engine
