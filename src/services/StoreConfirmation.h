#pragma once

#include <string>

namespace Services {

// The house store's question to the player while a purchase waits for an answer: buy this
// product or not.
struct StoreConfirmation {
    std::string productId;
    // What the store charges for it; empty when it has no price for it.
    std::string price;
};

}  // namespace Services
