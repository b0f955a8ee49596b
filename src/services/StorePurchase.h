#pragma once

#include <string>

namespace Services {

// A product the player owns, as the store reports it.
struct StorePurchase {
    std::string productId;
    // The store's own mark of the purchase, the same every time it is reported.
    std::string orderId;
};

}  // namespace Services
