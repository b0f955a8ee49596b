#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/HouseStore.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

class Counter : public Services::StoreListener {
public:
    void OnPurchaseCompleted(const Services::StorePurchase&) override { ++completed; }
    void OnPurchaseFailed(const std::string&, const std::string&) override { ++failed; }
    void OnPurchaseCancelled(const std::string&) override { ++cancelled; }
    void OnPurchaseRestored(const Services::StorePurchase&) override { ++restored; }

    std::atomic<int> completed{0};
    std::atomic<int> failed{0};
    std::atomic<int> cancelled{0};
    std::atomic<int> restored{0};
};

class Shown : public Services::StorePresenter {
public:
    void Present(const std::optional<Services::StoreConfirmation>& c) override {
        waiting = c.has_value();
    }
    bool waiting = false;
};

// Another thread asks for purchases and restores while the main thread runs the frames and
// answers the confirmations: every request is answered once, on the store's thread.
TEST(HouseStoreThreads, RequestsFromAnyThreadAreAnsweredOnceEach) {
    constexpr int kRequests = 200;
    Testing::TempDir dir;
    Testing::TestRuntime rt;
    Services::HouseStore::Options options;
    options.products = {"remove_ads"};
    options.ledgerPath = (dir.path() / "house-store.json").string();
    options.paymentDelay = 0.0;
    auto shown = std::make_shared<Shown>();
    auto store = std::make_shared<Services::HouseStore>(options, shown);
    store->TickEachFrame(rt.runtime());
    auto counter = std::make_shared<Counter>();
    store->SetListener(counter);

    std::atomic<int> asked{0};
    std::thread game([&] {
        for (int i = 0; i < kRequests; ++i) {
            store->Purchase("remove_ads");
            store->RestorePurchases();
            ++asked;
        }
    });
    // Every third confirmation shown is cancelled, the first confirmed: counted by answers, not
    // by frames, as how many frames pass between two requests depends on the machine.
    int answers = 0;
    for (int frame = 0; frame < 100000; ++frame) {
        if (shown->waiting) {
            answers++ % 3 == 2 ? store->TapCancel() : store->TapConfirm();
        }
        rt.Step();
        if (asked == kRequests && !store->confirmation() &&
            counter->completed + counter->failed + counter->cancelled == kRequests) {
            break;
        }
    }
    game.join();
    rt.Step(2);
    EXPECT_EQ(counter->completed + counter->failed + counter->cancelled, kRequests);
    EXPECT_GT(counter->completed, 0);
    // Each restore reports what was owned when it ran: nothing before the first completion.
    EXPECT_LE(counter->restored, kRequests);
}

}  // namespace
