#pragma once

#include <string>

namespace Services {

// A product on sale, as the store describes it: its price is the store's own text, in the
// player's currency and way of writing it ("$1.99", "¥12.00"), to be shown as it is.
struct StoreProduct {
    std::string productId;
    std::string price;
};

}  // namespace Services
