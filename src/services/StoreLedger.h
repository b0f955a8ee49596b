#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/StorePurchase.h"

namespace Services {

// The house store's ledger as text: {"purchases":[{"productId":…,"orderId":…},…]}. Reading
// bounds what it takes (the size, the number of purchases, ids of a few plain characters) and
// refuses the whole ledger, with the reason, at the first thing wrong: a ledger is never taken
// in part, since a purchase left out would be lost at the next write.
class StoreLedger {
public:
    static constexpr std::size_t kMaxBytes = 16 * 1024;
    static constexpr std::size_t kMaxPurchases = 64;
    static constexpr std::size_t kMaxIdLength = 64;

    // Ids the ledger may hold: short, plain names.
    static bool PlainId(const std::string& id);

    static std::optional<std::vector<StorePurchase>> Parse(std::string_view text,
                                                           std::string& problem);
    static std::string Format(const std::vector<StorePurchase>& purchases);
};

}  // namespace Services
