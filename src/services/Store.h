#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/StoreListener.h"

namespace Services {

// An app store, as a phone has one. The game asks it for a product; the store takes the player
// through a confirmation and the payment of its own, and answers later, on its own thread,
// through the listener: the purchase completed, failed or was cancelled. What was bought stays
// bought: RestorePurchases reports every owned product again, which the game asks for when it
// starts. QueryProducts has the store describe the products on sale (their prices) through the
// listener; a product it does not sell is left out. Every operation may be called from any
// thread.
class Store {
public:
    virtual ~Store() = default;

    // Replaces the listener of every answer still to come.
    virtual void SetListener(std::shared_ptr<StoreListener> listener) = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void RestorePurchases() = 0;
    virtual void QueryProducts(const std::vector<std::string>& productIds) = 0;
};

}  // namespace Services
