#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "framework/managers/SingletonBaseMB.h"

namespace TOOLS {
class CallbackUpdater;
}

namespace Game {

class RewardRelay;

// The game's one gateway to the store of the run (Services::StoreService): it listens to the
// store, asks it at the start for what was bought before, and buys the removal of adverts when
// the shop asks. An owned removal, bought now or restored, raises "RemoveAd" through the message
// center (an open shop switches adverts off, saves and closes), takes the banner off the screen
// and makes sure the record has adverts off and is saved, also when no shop heard it. It also
// asks the store at the start for the price of the removal, which the shop shows.
//
// The store answers on its own thread. Its answers reach the main thread only through a relay to
// the CallbackUpdater on the manager's own object, which runs them at the next frame; nothing is
// done on the store's thread.
class StoreManager : public TOOLS::SingletonBaseMB<StoreManager> {
    ENGINE_COMPONENT(StoreManager, TOOLS::SingletonBaseMB<StoreManager>, "Game.StoreManager")

public:
    // The product that switches adverts off for good.
    static constexpr const char* kRemoveAds = "remove_ads";

    enum class Outcome { Completed, Cancelled, Failed };

    // Listens to the run's store and asks it for the purchases made before; the preload calls it
    // once, when the game starts. Without a store, nothing.
    void InitStore();
    // Whether this run has a store to buy from.
    static bool HasStore();
    // Asks the store for the removal of adverts; done hears the outcome on the main thread. False
    // (and done is not called) without a store or while another purchase waits for its answer.
    bool BuyRemoveAds(std::function<void(Outcome)> done);
    bool purchasing() const { return static_cast<bool>(done_); }
    // The price the store gave for the product; empty until it has given one.
    std::string PriceOf(const std::string& productId) const;

    // A price text longer than this is cut.
    static constexpr std::size_t kMaxPriceLength = 24;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    class Listener;

    // Main thread: the answers of the store.
    void Owned(const std::string& productId);
    void Finished(const std::string& productId, Outcome outcome, const std::string& reason);
    void SwitchAdvertsOff();
    void Described(const std::string& productId, const std::string& price);

    Engine::Handle<TOOLS::CallbackUpdater> callbackUpdater;
    std::shared_ptr<RewardRelay> relay;
    std::function<void(Outcome)> done_;
    // An owned removal that waits for the player record to be loaded.
    bool removalOwned_ = false;
    std::map<std::string, std::string> prices_;
};

}  // namespace Game
