#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetSource.h"
#include "engine/assets/fwd.h"

namespace Engine {

// The asset kinds by file extension, and how each is decoded from bytes. The same table serves
// the built-in resources and the asset bundles. It knows texts, templates and manifests; the
// modules above add their own kinds (sprites, clips, fonts…) when their types are registered.
class AssetFormats {
public:
    using Decoder = std::function<std::shared_ptr<Asset>(const AssetSource&, std::string& error)>;

    struct Match {
        std::string kind;
        std::string assetName;  // the file name without folder and extension
        std::string extension;
    };

    static void Register(const std::string& kind, const std::vector<std::string>& extensions,
                         Decoder decoder);
    // The kind and asset name of an entry or file name, by its longest known extension;
    // none for files that are no asset (".meta", unknown extensions).
    static std::optional<Match> Classify(const std::string& fileName);
    static std::vector<std::string> ExtensionsOf(const std::string& kind);
    // Null with the reason in error when the kind is unknown or the bytes do not decode.
    static std::shared_ptr<Asset> Decode(const std::string& kind, const AssetSource& source,
                                         std::string& error);
};

}  // namespace Engine
