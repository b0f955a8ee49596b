#include "services/HouseStore.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace Services {
namespace {

// Game time adds up 1/60 s a frame; a step due at 0.5 s falls due in frame 30, not 31.
constexpr double kDueSlack = 1e-9;

// Ids the ledger may hold: short, plain names.
bool PlainId(const std::string& id) {
    return !id.empty() && id.size() <= HouseStore::kMaxIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
           });
}

}  // namespace

HouseStore::HouseStore(Options options, std::shared_ptr<StorePresenter> presenter)
    : options_(std::move(options)),
      presenter_(std::move(presenter)),
      thread_(options_.threadless ? std::thread() : std::thread([this] { Run(); })) {}

HouseStore::~HouseStore() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    answered_.notify_all();
    if (thread_.get_id() == std::this_thread::get_id()) {
        // The last owner let go inside a listener event: the thread ends by itself once the
        // step returns.
        thread_.detach();
    } else if (thread_.joinable()) {
        thread_.join();
    }
}

void HouseStore::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || ticksAnswered_ != ticksAsked_; });
        if (stop_) {
            return;
        }
        const std::uint64_t asked = ticksAsked_;
        AnswerDueLocked(lock);
        ticksAnswered_ = asked;
        answered_.notify_all();
    }
}

void HouseStore::AnswerDueLocked(std::unique_lock<std::mutex>& lock) {
    now_ = std::max(now_, tickTime_);
    while (!stop_ && !steps_.empty() && steps_.begin()->first.first <= now_ + kDueSlack) {
        std::function<void()> step = std::move(steps_.begin()->second);
        steps_.erase(steps_.begin());
        lock.unlock();
        step();
        lock.lock();
    }
}

bool HouseStore::AdvanceClockLocked() {
    now_ = std::max(now_, tickTime_);
    return !steps_.empty() && steps_.begin()->first.first <= now_ + kDueSlack;
}

void HouseStore::Tick(double gameTime) {
    std::optional<StoreConfirmation> shown;
    {
        std::unique_lock lock(mutex_);
        tickTime_ = gameTime;
        if (options_.threadless) {
            AnswerDueLocked(lock);
        } else if (AdvanceClockLocked()) {
            // Woken only when a step falls due; otherwise its thread would only have moved the
            // clock on. It is idle here, as every tick waits for its answer.
            const std::uint64_t asked = ++ticksAsked_;
            wake_.notify_all();
            answered_.wait(lock, [&] { return ticksAnswered_ >= asked || stop_; });
        }
        if (pending_ && !pending_->confirmed) {
            shown = StoreConfirmation{pending_->productId, PriceOf(pending_->productId)};
        }
    }
    if (presenter_) {
        presenter_->Present(shown);
    }
}

void HouseStore::TickEachFrame(Engine::Runtime& runtime) {
    std::weak_ptr<HouseStore> weak = weak_from_this();
    runtime.AddPhaseHandler(Engine::FramePhase::Input, [weak, &runtime] {
        if (std::shared_ptr<HouseStore> store = weak.lock()) {
            store->Tick(runtime.time());
        }
    });
}

void HouseStore::ScheduleLocked(double delay, std::function<void()> step) {
    steps_.emplace(std::make_pair(now_ + std::max(0.0, delay), nextStep_++), std::move(step));
}

void HouseStore::Notify(const std::function<void(StoreListener&)>& call) {
    std::shared_ptr<StoreListener> listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (!listener) {
        return;
    }
    try {
        call(*listener);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("House store: a listener failed: ") + e.what());
    } catch (...) {
        Engine::Log::Error("House store: a listener failed");
    }
}

void HouseStore::SetListener(std::shared_ptr<StoreListener> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

std::optional<StoreConfirmation> HouseStore::confirmation() const {
    std::lock_guard lock(mutex_);
    if (pending_ && !pending_->confirmed) {
        return StoreConfirmation{pending_->productId, PriceOf(pending_->productId)};
    }
    return std::nullopt;
}

void HouseStore::Purchase(const std::string& productId) {
    std::lock_guard lock(mutex_);
    auto fail = [&](std::string reason) {
        ScheduleLocked(0.0, [this, productId, reason = std::move(reason)] {
            Notify([&](StoreListener& l) { l.OnPurchaseFailed(productId, reason); });
        });
    };
    if (pending_) {
        fail("another purchase is in progress");
        return;
    }
    if (std::find(options_.products.begin(), options_.products.end(), productId) ==
        options_.products.end()) {
        fail("no product '" + productId.substr(0, kMaxIdLength) + "' is on sale");
        return;
    }
    // Shown from the next tick on, until the player answers.
    pending_ = Pending{productId, false};
}

void HouseStore::TapConfirm() {
    std::lock_guard lock(mutex_);
    if (!pending_ || pending_->confirmed) {
        return;
    }
    pending_->confirmed = true;
    ScheduleLocked(options_.paymentDelay, [this] { FinishPayment(); });
}

void HouseStore::TapCancel() {
    std::lock_guard lock(mutex_);
    if (!pending_ || pending_->confirmed) {
        return;
    }
    const std::string productId = pending_->productId;
    pending_.reset();
    ScheduleLocked(0.0, [this, productId] {
        Notify([&](StoreListener& l) { l.OnPurchaseCancelled(productId); });
    });
}

void HouseStore::RestorePurchases() {
    std::lock_guard lock(mutex_);
    ScheduleLocked(0.0, [this] { Restore(); });
}

std::string HouseStore::PriceOf(const std::string& productId) const {
    const auto it = options_.prices.find(productId);
    return it == options_.prices.end() ? std::string() : it->second;
}

void HouseStore::QueryProducts(const std::vector<std::string>& productIds) {
    std::vector<StoreProduct> found;
    for (std::size_t i = 0; i < productIds.size() && i < kMaxQuery; ++i) {
        const std::string& id = productIds[i];
        if (std::find(options_.products.begin(), options_.products.end(), id) !=
            options_.products.end()) {
            found.push_back({id, PriceOf(id)});
        }
    }
    std::lock_guard lock(mutex_);
    ScheduleLocked(0.0, [this, found = std::move(found)] {
        for (const StoreProduct& product : found) {
            Notify([&](StoreListener& l) { l.OnProductDetails(product); });
        }
    });
}

void HouseStore::FinishPayment() {
    std::string productId;
    {
        std::lock_guard lock(mutex_);
        if (!pending_) {
            return;
        }
        productId = pending_->productId;
        pending_.reset();
    }
    if (options_.mode == Mode::Cancel) {
        Notify([&](StoreListener& l) { l.OnPurchaseCancelled(productId); });
        return;
    }
    if (options_.mode == Mode::Fail) {
        Notify(
            [&](StoreListener& l) { l.OnPurchaseFailed(productId, "the payment was declined"); });
        return;
    }
    std::vector<StorePurchase>& owned = Owned();
    auto it = std::find_if(owned.begin(), owned.end(),
                           [&](const StorePurchase& p) { return p.productId == productId; });
    if (it == owned.end()) {
        owned.push_back({productId, "house-" + std::to_string(owned.size() + 1)});
        std::string problem;
        if (!WriteLedger(problem)) {
            // A purchase that is not kept would be lost at the next start: it does not happen.
            owned.pop_back();
            Engine::Log::Error("House store: " + problem);
            Notify([&](StoreListener& l) {
                l.OnPurchaseFailed(productId, "the purchase could not be recorded");
            });
            return;
        }
        it = owned.end() - 1;
    }
    const StorePurchase purchase = *it;
    Notify([&](StoreListener& l) { l.OnPurchaseCompleted(purchase); });
}

void HouseStore::Restore() {
    const std::vector<StorePurchase> owned = Owned();
    for (const StorePurchase& purchase : owned) {
        Notify([&](StoreListener& l) { l.OnPurchaseRestored(purchase); });
    }
}

std::vector<StorePurchase>& HouseStore::Owned() {
    if (!owned_) {
        std::string problem;
        owned_ = ReadLedger(problem);
        if (!owned_) {
            const std::string aside = options_.ledgerPath + ".damaged";
            std::error_code ec;
            std::filesystem::rename(options_.ledgerPath, aside, ec);
            Engine::Log::Error("House store: " + options_.ledgerPath + " is damaged (" + problem +
                               "); " +
                               (ec ? "it is left as it is" : "it is set aside as " + aside) +
                               " and no purchase is restored from it");
            owned_.emplace();
        }
    }
    return *owned_;
}

std::optional<std::vector<StorePurchase>> HouseStore::ReadLedger(std::string& problem) const {
    std::vector<StorePurchase> owned;
    if (options_.ledgerPath.empty()) {
        return owned;
    }
    std::error_code ec;
    if (!std::filesystem::exists(options_.ledgerPath, ec)) {
        return owned;
    }
    const auto size = std::filesystem::file_size(options_.ledgerPath, ec);
    if (ec || size > kMaxLedgerBytes) {
        problem = ec ? "it cannot be read"
                     : "it is larger than " + std::to_string(kMaxLedgerBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(options_.ledgerPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        problem = "it cannot be read";
        return std::nullopt;
    }
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("purchases") || !json["purchases"].is_array()) {
        problem = "it is no object with a list of purchases";
        return std::nullopt;
    }
    const nlohmann::json& list = json["purchases"];
    if (list.size() > kMaxPurchases) {
        problem = "it lists more than " + std::to_string(kMaxPurchases) + " purchases";
        return std::nullopt;
    }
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

bool HouseStore::WriteLedger(std::string& problem) const {
    if (options_.ledgerPath.empty()) {
        return true;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const StorePurchase& p : *owned_) {
        list.push_back({{"productId", p.productId}, {"orderId", p.orderId}});
    }
    const nlohmann::ordered_json json = {{"purchases", list}};
    // Written aside and moved over the old ledger, so that a crash leaves one or the other.
    const std::filesystem::path path(options_.ledgerPath);
    const std::filesystem::path temporary = path.string() + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump();
        out.flush();
        if (!out) {
            problem = "the purchases cannot be written to " + temporary.string();
            out.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        problem = "the purchases cannot be moved to " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Services
