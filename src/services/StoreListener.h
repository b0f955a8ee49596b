#pragma once

#include <string>

#include "services/StoreProduct.h"
#include "services/StorePurchase.h"

namespace Services {

// What the store answers, on the store's own thread. Implementations hand the work to the main
// thread and touch no game object there.
class StoreListener {
public:
    virtual ~StoreListener() = default;

    // The player confirmed and paid: the product is owned from now on.
    virtual void OnPurchaseCompleted(const StorePurchase& purchase) = 0;
    // The purchase did not go through and nothing was charged; the reason is the store's own
    // text, for the log, not for the player.
    virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
    // The player backed out; nothing was charged.
    virtual void OnPurchaseCancelled(const std::string& productId) = 0;
    // A product bought before, reported again by RestorePurchases.
    virtual void OnPurchaseRestored(const StorePurchase& purchase) = 0;
    // A product on sale that QueryProducts asked for; a listener that shows no prices may
    // leave it be.
    virtual void OnProductDetails(const StoreProduct& product) { static_cast<void>(product); }
};

}  // namespace Services
