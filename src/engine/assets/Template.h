#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"

namespace Engine {

// A template object (a `.prefab.json` file): one object tree that Instantiate copies afresh.
class Template : public Asset {
public:
    static constexpr const char* kAssetKind = "template";

    // Null (and the reason in error) when the text is not JSON or not an object node.
    static std::shared_ptr<Template> Parse(const std::string& name, std::string_view text,
                                           std::string& error);
    ~Template() override;

    const char* kind() const override { return kAssetKind; }
    const nlohmann::json& root() const { return *root_; }
    // Instantiation reports a template's problems once, not once per copy.
    bool problemsReported() const { return problemsReported_; }
    void SetProblemsReported() const { problemsReported_ = true; }

private:
    explicit Template(std::unique_ptr<nlohmann::json> root);
    std::unique_ptr<nlohmann::json> root_;
    mutable bool problemsReported_ = false;
};

}  // namespace Engine
