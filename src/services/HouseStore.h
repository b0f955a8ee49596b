#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Threading.h"
#include "engine/scene/fwd.h"
#include "services/Store.h"
#include "services/StoreConfirmation.h"
#include "services/StoreLedger.h"
#include "services/StorePresenter.h"

namespace Services {

// The house store: a store without a network or money, for this build and its tests. A
// purchase asks the player in a confirmation of the store's own (through the presenter); once
// confirmed, the payment ends after a short delay as the mode says. What was bought is kept in
// a small file of the store's own (the ledger), so that RestorePurchases reports it again after
// a restart.
//
// Like the house adverts, the store answers on a thread of its own, on the engine's game time,
// which the main thread hands over once per frame (Tick) and then waits until everything due
// is answered: a headless run gives the same answers at the same frames every time. Where no
// thread can be started it answers the same way within Tick.
class HouseStore final : public Store, public std::enable_shared_from_this<HouseStore> {
public:
    // How a confirmed payment ends: it completes, the player backs out of it (cancelled), or it
    // is declined (failed).
    enum class Mode { Ok, Cancel, Fail };

    struct Options {
        Mode mode = Mode::Ok;
        // The products on sale; a purchase of any other fails.
        std::vector<std::string> products;
        // The ledger; empty keeps purchases for this run only.
        std::string ledgerPath;
        // What the ledger is read and written through; none is the machine's own.
        std::shared_ptr<Engine::FileSystem> fileSystem;
        // Seconds of game time from the confirmation to the payment's end.
        double paymentDelay = 0.5;
        // Without a thread of its own (a build that cannot start threads): the same answers at
        // the same frames, given on the main thread within Tick.
        bool threadless = !Engine::kThreadsAvailable;
    };

    // The ledger is refused beyond these, as damaged.
    static constexpr std::size_t kMaxLedgerBytes = StoreLedger::kMaxBytes;
    static constexpr std::size_t kMaxPurchases = StoreLedger::kMaxPurchases;
    static constexpr std::size_t kMaxIdLength = StoreLedger::kMaxIdLength;

    HouseStore(Options options, std::shared_ptr<StorePresenter> presenter);
    ~HouseStore() override;
    HouseStore(const HouseStore&) = delete;
    HouseStore& operator=(const HouseStore&) = delete;

    // Main thread, once per frame: hands the store thread the game time, waits until it has
    // answered everything due by then, and presents the confirmation, if one is waiting.
    void Tick(double gameTime);
    // Ticks in the input phase of every frame of the runtime, for as long as this store lives.
    void TickEachFrame(Engine::Runtime& runtime);

    // The player's answer to the confirmation (the presenter's buttons); ignored when none is
    // waiting.
    void TapConfirm();
    void TapCancel();

    // The confirmation waiting for the player's answer now.
    std::optional<StoreConfirmation> confirmation() const;

    void SetListener(std::shared_ptr<StoreListener> listener) override;
    void Purchase(const std::string& productId) override;
    void RestorePurchases() override;

private:
    struct Pending {
        std::string productId;
        bool confirmed = false;
    };

    void Run();
    // Runs the steps due by the tick's time, each outside the lock.
    void AnswerDueLocked(std::unique_lock<std::mutex>& lock);
    // Moves the clock on to the tick's time; whether a step is due by then.
    bool AdvanceClockLocked();
    void ScheduleLocked(double delay, std::function<void()> step);
    // Calls the listener, outside the lock; a failing listener does not end the store thread.
    void Notify(const std::function<void(StoreListener&)>& call);

    // Steps that run on the store thread.
    void FinishPayment();
    void Restore();
    // The owned products, read from the ledger the first time; none while the ledger cannot
    // be read (then nothing may be written over it). The store thread alone reads and writes
    // them and the ledger.
    std::vector<StorePurchase>* Owned();
    bool WriteLedger(std::string& problem);

    const Options options_;
    const std::shared_ptr<StorePresenter> presenter_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the store thread waits for a tick or the end
    std::condition_variable answered_;  // the main thread waits for the tick's answer
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> steps_;  // by due time
    std::uint64_t nextStep_ = 0;
    double now_ = 0.0;
    double tickTime_ = 0.0;
    std::uint64_t ticksAsked_ = 0;
    std::uint64_t ticksAnswered_ = 0;
    bool stop_ = false;

    std::shared_ptr<StoreListener> listener_;
    std::optional<Pending> pending_;
    // Store thread only: the owned products, the ledger, and whether it is kept as it is.
    std::optional<std::vector<StorePurchase>> owned_;
    Engine::SafeFile ledger_;
    bool ledgerKept_ = false;
    bool readFailureReported_ = false;

    std::thread thread_;  // last, so it starts once everything above is made; none threadless
};

}  // namespace Services
