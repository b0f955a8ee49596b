#pragma once

#include <memory>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/fwd.h"

namespace Engine {

// The opening of a bundle on the loader thread. A routine can wait for it; once isDone the
// bundle (or none, when the file could not be opened) is there to take.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    // The opened bundle, or none; none as well while the request is running.
    std::shared_ptr<AssetBundle> assetBundle() const { return isDone() ? bundle_ : nullptr; }

    // Called once by whoever did the work, on any thread.
    void Finish(std::shared_ptr<AssetBundle> bundle) {
        bundle_ = std::move(bundle);
        Complete();
    }

private:
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace Engine
