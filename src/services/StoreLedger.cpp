/*
 * Turns the list of purchases into JSON text and back, refusing text that breaks a limit or the
 * expected shape. What Format writes is what Parse looks for: an object with a "purchases" array
 * of product and order ids.
 */
#include "services/StoreLedger.h"

#include <algorithm>

#include "engine/core/BoundedJson.h"

namespace Services {
namespace {

// A ledger is an object holding a list of flat objects.
constexpr int kMaxDepth = 4;

}  // namespace

// Compares ASCII ranges directly, so the locale plays no part and any byte of a multi-byte UTF-8
// character is refused.
bool StoreLedger::PlainId(const std::string& id) {
    return !id.empty() && id.size() <= kMaxIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
           });
}

// All or nothing: one bad entry refuses the whole text. An empty list is a valid result and
// differs from nullopt; problem is set only on failure.
std::optional<std::vector<StorePurchase>> StoreLedger::Parse(std::string_view text,
                                                             std::string& problem) {
    if (text.size() > kMaxBytes) {
        problem = "it is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::string ignored;
    const std::optional<nlohmann::json> json =
        Engine::BoundedJson::Parse(text, {kMaxBytes, kMaxDepth, kMaxBytes / 2 + 1}, ignored);
    // The checks run in this order because reading a missing key from a const json object is
    // undefined; the entries below are tested the same way.
    if (!json || !json->is_object() || !json->contains("purchases") ||
        !(*json)["purchases"].is_array()) {
        problem = "it is no object with a list of purchases";
        return std::nullopt;
    }
    const nlohmann::json& list = (*json)["purchases"];
    if (list.size() > kMaxPurchases) {
        problem = "it lists more than " + std::to_string(kMaxPurchases) + " purchases";
        return std::nullopt;
    }
    std::vector<StorePurchase> owned;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object() || !entry.contains("productId") || !entry.contains("orderId") ||
            !entry["productId"].is_string() || !entry["orderId"].is_string() ||
            !PlainId(entry["productId"].get<std::string>()) ||
            !PlainId(entry["orderId"].get<std::string>())) {
            problem = "a purchase is not a product id and an order id of plain characters";
            return std::nullopt;
        }
        owned.push_back(
            {entry["productId"].get<std::string>(), entry["orderId"].get<std::string>()});
    }
    return owned;
}

std::string StoreLedger::Format(const std::vector<StorePurchase>& purchases) {
    // Made an array explicitly, so that no purchases give {"purchases":[]} and not null, which
    // Parse would refuse. One purchase gives
    // {"purchases":[{"productId":"coins","orderId":"house-1"}]}, and the ordered type keeps the
    // keys in that order.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const StorePurchase& p : purchases) {
        list.push_back({{"productId", p.productId}, {"orderId", p.orderId}});
    }
    const nlohmann::ordered_json json = {{"purchases", list}};
    return json.dump();
}

}  // namespace Services
