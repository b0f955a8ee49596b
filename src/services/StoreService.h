#pragma once

#include <memory>
#include <utility>

#include "engine/scene/Runtime.h"
#include "services/Store.h"

namespace Services {

// The store of one run: the executable installs the house store, a test the store it drives;
// none means that the build sells nothing. Main thread; the store goes with the run.
class StoreService : public Engine::RuntimeService {
public:
    explicit StoreService(Engine::Runtime&) {}

    void Install(std::shared_ptr<Store> store) { store_ = std::move(store); }
    const std::shared_ptr<Store>& store() const { return store_; }

private:
    std::shared_ptr<Store> store_;
};

}  // namespace Services
