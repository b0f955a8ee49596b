#pragma once

#include <string>

namespace Services {

// The house store's question to the player while a purchase waits for an answer: buy this
// product or not.
struct StoreConfirmation {
    std::string productId;
};

}  // namespace Services
