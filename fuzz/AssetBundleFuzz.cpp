// Any bytes opened as an asset bundle, and every listed asset taken out of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetFormats.h"
#include "engine/core/Log.h"
#include "engine/host/EngineTypes.h"

// Each input runs on its own: the bundle is built from a fresh copy of the bytes and released on
// return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs once per process, on the first input, so the types are not
    // registered again for later ones.
    static const bool quiet = [] {
        Engine::Log::SetStandardErrorEnabled(false);
        Engine::RegisterEngineTypes();
        return true;
    }();
    (void)quiet;
    auto bundle = Engine::AssetBundle::LoadFromMemory(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (bundle) {
        for (const std::string& entry : bundle->GetAllAssetNames()) {
            // A name that Classify does not match is skipped.
            if (const auto match = Engine::AssetFormats::Classify(entry)) {
                bundle->LoadAsset(match->assetName, match->kind);
            }
        }
    }
    return 0;
}
