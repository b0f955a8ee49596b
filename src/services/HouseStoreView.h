#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"
#include "services/StorePresenter.h"

namespace Services {

class HouseStore;

// Draws the house store's confirmation with the UI toolkit, from the built-in template
// "store/HouseStoreConfirm": an overlay canvas above everything, kept across scene loads, whose
// backdrop takes every touch while it is up. Its "Product" text shows the localized name of the
// product ("store.product." and the product id), its "ConfirmBtn" says the price
// ("store.buy.price") when the store has one, and it and "CancelBtn" answer the store.
class HouseStoreView : public StorePresenter {
public:
    static constexpr const char* kTemplate = "store/HouseStoreConfirm";

    // The store that the buttons answer; held weakly, as the store holds the view.
    void Connect(std::weak_ptr<HouseStore> store) { store_ = std::move(store); }
    void Present(const std::optional<StoreConfirmation>& confirmation) override;

    const Engine::Handle<Engine::GameObject>& popup() const { return popup_; }

private:
    void Build();

    std::weak_ptr<HouseStore> store_;
    Engine::Handle<Engine::GameObject> popup_;
    std::string shownProduct_;
    std::string shownPrice_;
    bool missingReported_ = false;
};

}  // namespace Services
