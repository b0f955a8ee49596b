/*
 * Turns a build's JSON bundle list into a map from bundle name to direct dependencies and answers
 * queries on it. Parse fills the map once; the queries only read it and return copies. The
 * transitive walk is built on the direct lookup.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

namespace Engine {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text,
                                                                std::string& error) {
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next test
    // turns into an error.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    if (!root.is_object() || !root.contains("bundles") || !root["bundles"].is_object()) {
        error = "expected {\"bundles\": {\"name\": [dependencies], ...}}";
        return nullptr;
    }
    std::shared_ptr<AssetBundleManifest> manifest(new AssetBundleManifest());
    for (const auto& [name, dependencies] : root["bundles"].items()) {
        if (!dependencies.is_array()) {
            error = "the dependencies of \"" + name + "\" are not a list";
            return nullptr;
        }
        // The entry is made before any dependency is read, so a bundle with an empty list is still
        // known.
        std::vector<std::string>& list = manifest->bundles_[name];
        for (const nlohmann::json& d : dependencies) {
            if (!d.is_string()) {
                error = "a dependency of \"" + name + "\" is not a bundle name: " + d.dump();
                return nullptr;
            }
            list.push_back(d.get<std::string>());
        }
    }
    manifest->SetName("AssetBundleManifest");
    return manifest;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& entry : bundles_) {
        names.push_back(entry.first);
    }
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(
    const std::string& bundleName) const {
    auto it = bundles_.find(bundleName);
    return it == bundles_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(
    const std::string& bundleName) const {
    std::vector<std::string> out;
    std::set<std::string> visited{bundleName};
    // Depth first, appending a name only after its own needs: when a needs b and b needs c, the
    // result for a is c, b. The set starts with the asked bundle, so a cycle never lists it. A
    // name without an entry of its own is listed and ends its branch.
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        for (const std::string& d : GetDirectDependencies(name)) {
            if (visited.insert(d).second) {
                visit(d);
                out.push_back(d);
            }
        }
    };
    visit(bundleName);
    return out;
}

}  // namespace Engine
