/*
 * Carries purchase requests to the store and its answers back to the main thread. A listener turns
 * each answer into work for the relay, which the updater later runs against the manager: prices go
 * into a map, a purchase's result ends the one waiting callback, and an owned removal sets a flag.
 * That flag is consumed only once the player record is loaded, at once or in a later Update. Awake
 * must run before InitStore, because the listener shares the relay made there.
 */
#include "gateways/StoreManager.h"

#include "board/GameDefine.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/messaging/CallbackUpdater.h"
#include "framework/messaging/MessageCenter.h"
#include "gateways/ATAdManager.h"
#include "gateways/RewardRelay.h"
#include "progress/GameManager.h"
#include "services/Store.h"
#include "services/StoreService.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(StoreManager)

// Runs on the store's thread: it posts the answer to the main thread and does nothing else.
class StoreManager::Listener : public Services::StoreListener {
public:
    Listener(std::shared_ptr<RewardRelay> relay, Engine::Handle<StoreManager> manager)
        : relay_(std::move(relay)), manager_(std::move(manager)) {}

    void OnPurchaseCompleted(const Services::StorePurchase& purchase) override {
        Post([id = purchase.productId](StoreManager& m) {
            // Ownership goes first: with the record loaded, adverts are already off when the
            // buyer's callback hears Completed.
            m.Owned(id);
            m.Finished(id, Outcome::Completed, "");
        });
    }
    void OnPurchaseFailed(const std::string& productId, const std::string& reason) override {
        Post([productId, reason](StoreManager& m) {
            m.Finished(productId, Outcome::Failed, reason);
        });
    }
    void OnPurchaseCancelled(const std::string& productId) override {
        Post([productId](StoreManager& m) { m.Finished(productId, Outcome::Cancelled, ""); });
    }
    void OnPurchaseRestored(const Services::StorePurchase& purchase) override {
        // A restore answers no purchase, so it leaves a waiting callback alone.
        Post([id = purchase.productId](StoreManager& m) { m.Owned(id); });
    }
    void OnProductDetails(const Services::StoreProduct& product) override {
        Post([product](StoreManager& m) { m.Described(product.productId, product.price); });
    }

private:
    void Post(std::function<void(StoreManager&)> work) {
        relay_->Post([manager = manager_, work = std::move(work)] {
            // Tested when the work runs, not when it is posted, since the manager may go in
            // between.
            if (manager) {
                work(*manager);
            }
        });
    }

    // Shared, so that an answer arriving after the manager is gone still finds a relay, which then
    // refuses it.
    const std::shared_ptr<RewardRelay> relay_;
    const Engine::Handle<StoreManager> manager_;
};

void StoreManager::Awake() {
    SingletonBaseMB<StoreManager>::Awake();
    callbackUpdater = gameObject().AddComponent<TOOLS::CallbackUpdater>();
    relay = std::make_shared<RewardRelay>(callbackUpdater);
}

void StoreManager::OnDestroy() {
    // Answers that come later are dropped.
    if (relay) {
        relay->Close();
    }
}

bool StoreManager::HasStore() {
    const auto* service = Engine::Runtime::Current().FindService<Services::StoreService>();
    return service && service->store();
}

void StoreManager::InitStore() {
    const auto* service = Engine::Runtime::Current().FindService<Services::StoreService>();
    if (!service || !service->store()) {
        Engine::Log::Info("StoreManager: this run has no store; nothing can be bought");
        return;
    }
    // The listener is set before the two requests below, so their answers have somewhere to go.
    service->store()->SetListener(
        std::make_shared<Listener>(relay, Engine::Handle<StoreManager>(this)));
    service->store()->RestorePurchases();
    service->store()->QueryProducts({kRemoveAds});
}

std::string StoreManager::PriceOf(const std::string& productId) const {
    const auto it = prices_.find(productId);
    return it == prices_.end() ? std::string() : it->second;
}

void StoreManager::Described(const std::string& productId, const std::string& price) {
    // The store's text is shown as it is, cut short should it be absurdly long.
    prices_[productId] = price.substr(0, kMaxPriceLength);
}

bool StoreManager::BuyRemoveAds(std::function<void(Outcome)> done) {
    const auto* service = Engine::Runtime::Current().FindService<Services::StoreService>();
    // A set done_ also marks a purchase as under way, which is why an empty callback is refused
    // along with a second purchase.
    if (!service || !service->store() || done_ || !done) {
        return false;
    }
    done_ = std::move(done);
    service->store()->Purchase(kRemoveAds);
    return true;
}

void StoreManager::Owned(const std::string& productId) {
    if (productId == kRemoveAds) {
        removalOwned_ = true;
        // Tries at once instead of waiting for the next frame; if the record is not loaded yet,
        // the flag stays set and later updates try again.
        Update();
    }
}

void StoreManager::Finished(const std::string& productId, Outcome outcome,
                            const std::string& reason) {
    if (outcome == Outcome::Failed) {
        Engine::Log::Info("StoreManager: the purchase of " + productId + " failed: " + reason);
    } else if (outcome == Outcome::Cancelled) {
        Engine::Log::Info("StoreManager: the purchase of " + productId + " was cancelled");
    }
    if (std::function<void(Outcome)> done = std::move(done_)) {
        // A moved-from function may still hold something, so it is emptied explicitly. This comes
        // before the call, so that the callback can itself start another purchase.
        done_ = nullptr;
        done(outcome);
    }
}

void StoreManager::Update() {
    if (removalOwned_ && GameManager::GetInstance()->IsLoaded()) {
        removalOwned_ = false;
        SwitchAdvertsOff();
    }
}

void StoreManager::SwitchAdvertsOff() {
    TOOLS::MessageCenter::HandleMessage(GameDefine::REMOVE_AD_EVENT);
    // Paid-for: the banner goes at once, wherever it is shown; the level select shows none
    // from now on.
    ATAdManager::GetInstance()->removeBannerAd();
    // Without an open shop nobody heard the message (a restore at the start, or a shop closed
    // before the store answered): the record is put right here.
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    // Read after the message: a shop that has already cleared the flag, or a removal restored on a
    // later start, causes no second save.
    if (game->GD().HasAds) {
        game->GD().HasAds = false;
        game->Save();
    }
}

}  // namespace Game
