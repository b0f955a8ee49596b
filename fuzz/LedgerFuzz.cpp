// Any text read as the house store's ledger: the purchases, or no ledger and why. What is read
// is written back as the same purchases, and never holds more than the ledger's bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/StoreLedger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto purchases = Services::StoreLedger::Parse(text, problem);
    if (!purchases) {
        if (problem.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    if (purchases->size() > Services::StoreLedger::kMaxPurchases) {
        __builtin_trap();
    }
    for (const Services::StorePurchase& p : *purchases) {
        if (!Services::StoreLedger::PlainId(p.productId) ||
            !Services::StoreLedger::PlainId(p.orderId)) {
            __builtin_trap();
        }
    }
    const std::string written = Services::StoreLedger::Format(*purchases);
    const auto again = Services::StoreLedger::Parse(written, problem);
    if (!again || again->size() != purchases->size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < again->size(); ++i) {
        if ((*again)[i].productId != (*purchases)[i].productId ||
            (*again)[i].orderId != (*purchases)[i].orderId) {
            __builtin_trap();
        }
    }
    return 0;
}
