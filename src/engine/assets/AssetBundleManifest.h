#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

// The list of a build's bundles with the bundles each one needs: the asset
// "AssetBundleManifest" of the manifest bundle, read from
// {"bundles": {"level": [], "tris": [], "forms": ["toolsassets"]}}.
class AssetBundleManifest : public Asset {
public:
    static constexpr const char* kAssetKind = "manifest";

    // Null (with the reason in error) when the text is not such an object.
    static std::shared_ptr<AssetBundleManifest> Parse(std::string_view text, std::string& error);

    const char* kind() const override { return kAssetKind; }
    // Every bundle of the build, by name.
    std::vector<std::string> GetAllAssetBundles() const;
    // The bundles that the bundle names itself; empty for an unknown bundle.
    std::vector<std::string> GetDirectDependencies(const std::string& bundleName) const;
    // Every bundle that the bundle needs, directly or through others, each once, a bundle's own
    // needs before it; a cycle in the manifest ends the walk where it closes.
    std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;

private:
    AssetBundleManifest() = default;
    std::map<std::string, std::vector<std::string>> bundles_;
};

}  // namespace Engine
