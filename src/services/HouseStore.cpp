/*
 * Runs a store on game time: requests become steps queued by due time, and each tick answers the
 * ones that are due. A purchase goes from Purchase to a pending confirmation, then TapConfirm or
 * TapCancel, then FinishPayment, which records it in the ledger before the listener hears of it.
 * The mutex guards the clock, the queue, the pending purchase and the listener, and is let go
 * while steps and listener calls run. The owned list and the ledger are used without it, so they
 * are touched only inside steps. Requests return at once, and no answer comes until a later tick.
 */
#include "services/HouseStore.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace Services {
namespace {

// Game time adds up 1/60 s a frame; a step due at 0.5 s falls due in frame 30, not 31.
constexpr double kDueSlack = 1e-9;

Engine::SafeFile LedgerFile(const HouseStore::Options& options) {
    Engine::SafeFile file(options.ledgerPath, StoreLedger::kMaxBytes, ".damaged");
    file.SetFileSystem(options.fileSystem);
    return file;
}

}  // namespace

// LedgerFile is given options_, not the parameter, which has been moved from by then. The members
// are initialized in the order the header declares them, so Run starts with the mutex, the queue
// and the ledger already made.
HouseStore::HouseStore(Options options, std::shared_ptr<StorePresenter> presenter)
    : options_(std::move(options)),
      presenter_(std::move(presenter)),
      ledger_(LedgerFile(options_)),
      thread_(options_.threadless ? std::thread() : std::thread([this] { Run(); })) {}

HouseStore::~HouseStore() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Both waits test stop_, so Run returns and a Tick still waiting for its answer is released.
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

// The counters carry the hand-over. A tick asked for before this thread reaches its wait is still
// seen, because the condition compares the counts and does not rely on catching the wake-up.
void HouseStore::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || ticksAnswered_ != ticksAsked_; });
        if (stop_) {
            return;
        }
        // Read before the steps run, as the lock is let go in between: only the tick seen here is
        // marked as answered.
        const std::uint64_t asked = ticksAsked_;
        AnswerDueLocked(lock);
        ticksAnswered_ = asked;
        answered_.notify_all();
    }
}

// Called with the lock held and returns with it held. Steps take the mutex themselves, and it is
// not recursive, so each must run unlocked.
void HouseStore::AnswerDueLocked(std::unique_lock<std::mutex>& lock) {
    now_ = std::max(now_, tickTime_);
    // The front of the queue is looked up anew each round, as a step may have queued more. One
    // queued with no delay is due at now_ and so still runs within this tick.
    while (!stop_ && !steps_.empty() && steps_.begin()->first.first <= now_ + kDueSlack) {
        // Taken out of the queue before unlocking, so that changes to the queue during the step
        // cannot touch it.
        std::function<void()> step = std::move(steps_.begin()->second);
        steps_.erase(steps_.begin());
        lock.unlock();
        step();
        lock.lock();
    }
}

bool HouseStore::AdvanceClockLocked() {
    // The clock never runs backwards, even if a tick brings an earlier time. It moves on when
    // nothing is due too, since ScheduleLocked counts delays from it.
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
            // The caller is blocked until the due steps are done, so a listener must not wait for
            // the thread that ticks.
            answered_.wait(lock, [&] { return ticksAnswered_ >= asked || stop_; });
        }
        // Looked at after the steps, so a purchase begun by a listener in this tick is shown in
        // the same frame.
        if (pending_ && !pending_->confirmed) {
            shown = StoreConfirmation{pending_->productId};
        }
    }
    // Outside the lock, so the presenter may call the store. It is called on every tick, also with
    // no confirmation, which is how the popup learns to hide.
    if (presenter_) {
        presenter_->Present(shown);
    }
}

void HouseStore::TickEachFrame(Engine::Runtime& runtime) {
    // The handler holds the store weakly, so it does not keep it alive and does nothing once it is
    // gone. The store must already be owned by a shared_ptr here, or the weak pointer is empty.
    std::weak_ptr<HouseStore> weak = weak_from_this();
    runtime.AddPhaseHandler(Engine::FramePhase::Input, [weak, &runtime] {
        if (std::shared_ptr<HouseStore> store = weak.lock()) {
            store->Tick(runtime.time());
        }
    });
}

// The key is the due time and then a running number, so steps due at the same time run in the
// order they were asked for. With the clock at 2.0, a delay of 0.5 is due at 2.5, and a negative
// delay counts as none.
void HouseStore::ScheduleLocked(double delay, std::function<void()> step) {
    steps_.emplace(std::make_pair(now_ + std::max(0.0, delay), nextStep_++), std::move(step));
}

void HouseStore::Notify(const std::function<void(StoreListener&)>& call) {
    // The listener is copied under the lock and called without it: it may call back into the
    // store, and one replaced meanwhile stays alive until its call returns. With no listener the
    // event is dropped.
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
        return StoreConfirmation{pending_->productId};
    }
    return std::nullopt;
}

void HouseStore::Purchase(const std::string& productId) {
    std::lock_guard lock(mutex_);
    // Failures are queued, not reported from here, so the caller hears of them on a later tick.
    // The step keeps its own copies of the id and the reason, as it outlives this call.
    auto fail = [&](std::string reason) {
        ScheduleLocked(0.0, [this, productId, reason = std::move(reason)] {
            Notify([&](StoreListener& l) { l.OnPurchaseFailed(productId, reason); });
        });
    };
    // One purchase at a time: a second one fails, even for the same product, and leaves the first
    // as it was.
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
    // Hides the confirmation from the next tick on and makes further taps do nothing. pending_
    // stays set until FinishPayment, so other purchases are refused while the payment runs.
    pending_->confirmed = true;
    ScheduleLocked(options_.paymentDelay, [this] { FinishPayment(); });
}

void HouseStore::TapCancel() {
    std::lock_guard lock(mutex_);
    if (!pending_ || pending_->confirmed) {
        return;
    }
    // Copied before the reset destroys it. The next purchase may begin at once, though the
    // cancellation is reported only on a later tick.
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

void HouseStore::FinishPayment() {
    std::string productId;
    {
        std::lock_guard lock(mutex_);
        if (!pending_) {
            return;
        }
        productId = pending_->productId;
        // Cleared before any listener call, so a listener may start the next purchase from within
        // the event.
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
    // A purchase that is not kept would be lost at the next start: it does not happen.
    const auto notRecorded = [&] {
        Notify([&](StoreListener& l) {
            l.OnPurchaseFailed(productId, "the purchase could not be recorded");
        });
    };
    std::vector<StorePurchase>* owned = Owned();
    if (!owned) {
        notRecorded();
        return;
    }
    // A product already owned completes again with its first order id, and nothing is written.
    auto it = std::find_if(owned->begin(), owned->end(),
                           [&](const StorePurchase& p) { return p.productId == productId; });
    if (it == owned->end()) {
        // Added before the write, as WriteLedger saves the whole of owned_. The first purchase in
        // an empty ledger gets "house-1", and with two owned the next gets "house-3".
        owned->push_back({productId, "house-" + std::to_string(owned->size() + 1)});
        std::string problem;
        if (!WriteLedger(problem)) {
            // Keeps the list in step with the file: otherwise a retry would find the product owned
            // and complete without recording it.
            owned->pop_back();
            Engine::Log::Error("House store: " + problem);
            notRecorded();
            return;
        }
        // push_back may have moved the elements, so the old iterator no longer holds.
        it = owned->end() - 1;
    }
    const StorePurchase purchase = *it;
    Notify([&](StoreListener& l) { l.OnPurchaseCompleted(purchase); });
}

void HouseStore::Restore() {
    const std::vector<StorePurchase>* owned = Owned();
    if (!owned) {
        return;
    }
    const std::vector<StorePurchase> restored = *owned;
    for (const StorePurchase& purchase : restored) {
        Notify([&](StoreListener& l) { l.OnPurchaseRestored(purchase); });
    }
}

// The result points into owned_. Once filled, the list is served from memory and the file is not
// read again in this run.
std::vector<StorePurchase>* HouseStore::Owned() {
    if (owned_) {
        return &*owned_;
    }
    if (options_.ledgerPath.empty()) {
        return &owned_.emplace();
    }
    if (ledgerKept_) {
        return nullptr;
    }
    const Engine::SafeFile::ReadResult read = ledger_.Read();
    // Parse replaces this with its own reason when the text is refused, so both kinds of damage
    // reach the message below with the right one.
    std::string problem = read.problem;
    switch (read.status) {
        case Engine::SafeFile::ReadResult::Status::Missing:
            return &owned_.emplace();
        case Engine::SafeFile::ReadResult::Status::Failed:
            // The ledger may be perfectly good: it is read again the next time it is needed.
            if (!readFailureReported_) {
                readFailureReported_ = true;
                Engine::Log::Error("House store: " + ledger_.path() + " cannot be read (" +
                                   problem +
                                   "); it is kept as it is and read again when next needed, "
                                   "and no purchase is recorded until then");
            }
            return nullptr;
        case Engine::SafeFile::ReadResult::Status::Text:
            if (std::optional<std::vector<StorePurchase>> parsed =
                    StoreLedger::Parse(read.text, problem)) {
                owned_ = std::move(*parsed);
                return &*owned_;
            }
            break;
        case Engine::SafeFile::ReadResult::Status::Damaged:
            break;
    }
    // Moved away before an empty list is handed out, as the next purchase writes a new ledger to
    // the same path. If the move fails, ledgerKept_ makes every later purchase fail for the rest
    // of the run.
    const int error = ledger_.MoveAside();
    if (error != 0) {
        ledgerKept_ = true;
        Engine::Log::Error("House store: " + ledger_.path() + " is damaged (" + problem +
                           "); it cannot be set aside (" + Engine::FileSystem::Reason(error) +
                           "), so it is left as it is, no purchase is restored from it and "
                           "none is recorded over it");
        return nullptr;
    }
    Engine::Log::Error("House store: " + ledger_.path() + " is damaged (" + problem +
                       "); it is set aside as " + ledger_.asidePath() +
                       " and no purchase is restored from it");
    return &owned_.emplace();
}

// Needs owned_ to be filled. With no ledger path it reports success, so purchases hold for this
// run only.
bool HouseStore::WriteLedger(std::string& problem) {
    if (options_.ledgerPath.empty()) {
        return true;
    }
    if (const int error = ledger_.MakeFolder(); error != 0) {
        problem = "the purchases cannot be written: the folder of " + ledger_.path() +
                  " cannot be made (" + Engine::FileSystem::Reason(error) + ")";
        return false;
    }
    const Engine::SafeFile::WriteResult result = ledger_.Write(StoreLedger::Format(*owned_));
    if (!result) {
        problem = "the purchases cannot be written to " + ledger_.path() + " (" +
                  Engine::SafeFile::StepText(result.step) + ": " +
                  Engine::FileSystem::Reason(result.error) + ")";
        if (result.replaced) {
            // Only the folder's flush failed: the ledger holds the purchase, which the next
            // start restores, so it stands.
            Engine::Log::Error("House store: " + problem +
                               "; the purchase is kept but may not survive a power loss");
            return true;
        }
        return false;
    }
    return true;
}

}  // namespace Services
