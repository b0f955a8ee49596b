/*
 * Drives the house store through whole purchases, frame by frame, and compares its answers, its
 * log and its ledger file with exact texts. StoreRun wires a store to a test runtime, a presenter,
 * a recorder and a file system that can be told to fail. A test calls the store, steps the runtime
 * so that the store ticks, then takes the recorded answers. These arrive on the store's thread, or
 * on the main thread when the store is threadless, so the recorder keeps them behind a mutex.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "services/HouseStore.h"
#include "support/FaultyFileSystem.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using Services::HouseStore;
using Events = std::vector<std::string>;

// Every answer of the store as one text, "Event product detail", and whether any came on the
// main thread.
class Recorder : public Services::StoreListener {
public:
    // Empties the list under the lock that reads it, so a check sees just the answers since the
    // previous Take, and one that arrives meanwhile is left for the next.
    Events Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(events_, {});
    }
    bool anyOnMainThread() const { return onMain_; }

    void OnPurchaseCompleted(const Services::StorePurchase& p) override {
        Add("Completed " + p.productId + " " + p.orderId);
    }
    void OnPurchaseFailed(const std::string& id, const std::string& reason) override {
        Add("Failed " + id + " " + reason);
    }
    void OnPurchaseCancelled(const std::string& id) override { Add("Cancelled " + id); }
    void OnPurchaseRestored(const Services::StorePurchase& p) override {
        Add("Restored " + p.productId + " " + p.orderId);
    }

private:
    // The thread has to be asked about here, inside the listener call, since IsMainThread speaks
    // of the thread now running and a test calls Take from its own.
    void Add(std::string event) {
        std::lock_guard lock(mutex_);
        if (Engine::Runtime::Current().IsMainThread()) {
            onMain_ = true;
        }
        events_.push_back(std::move(event));
    }
    std::mutex mutex_;
    Events events_;
    // Take leaves this alone, so one answer on the main thread marks the whole run.
    bool onMain_ = false;
};

// What the store showed at its last tick.
class Presenter : public Services::StorePresenter {
public:
    void Present(const std::optional<Services::StoreConfirmation>& c) override {
        shown = c ? c->productId : "";
    }
    std::string shown;
};

// A headless run whose frames tick the house store, with its ledger in a folder of its own.
struct StoreRun {
    explicit StoreRun(HouseStore::Mode mode = HouseStore::Mode::Ok,
                      const std::string& ledger = "house-store.json", bool threadless = false) {
        HouseStore::Options options;
        options.mode = mode;
        options.threadless = threadless;
        options.products = {"remove_ads", "coins_100"};
        // An empty name has to stay an empty path: joined to the folder it would give the folder
        // with a trailing slash, not a file.
        options.ledgerPath = ledger.empty() ? "" : (dir.path() / ledger).string();
        options.fileSystem = fs;
        store = std::make_shared<HouseStore>(options, presenter);
        store->TickEachFrame(rt.runtime());
        store->SetListener(recorder);
    }
    // Reads the default name whatever name the run was built with, and goes by path rather than
    // through fs, so planned faults do not touch it.
    std::string Ledger() const { return Testing::Files::Read(dir.path() / "house-store.json"); }
    // Buys the product: confirmed, then paid.
    void Buy(const std::string& product) {
        store->Purchase(product);
        store->TapConfirm();
        // Longer than the half-second payment, so the answer has been recorded when Buy returns,
        // be it a completion or a failure.
        rt.StepSeconds(0.6);
    }

    // Declared first because fs is built from its path, and so destroyed last, after the store and
    // the runtime that work in the folder.
    Testing::TempDir dir;
    // The ledger's file system: the machine's own, with the faults a test asks for.
    std::shared_ptr<Testing::FaultyFileSystem> fs = Testing::FaultyFileSystem::Make(dir.str());
    Testing::TestRuntime rt;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<HouseStore> store;
};

TEST(HouseStore, APurchaseIsConfirmedThenPaidAfterTheDelayOnTheStoresThread) {
    StoreRun run;
    run.store->Purchase("remove_ads");
    run.rt.Step();
    EXPECT_EQ(run.presenter->shown, "remove_ads") << "the store asks the player first";
    run.rt.StepSeconds(2);
    EXPECT_TRUE(run.recorder->Take().empty()) << "nothing happens until the player answers";
    run.store->TapConfirm();
    run.rt.Step();
    EXPECT_EQ(run.presenter->shown, "");
    // Counted from the tap, the step above and these 28 make 29 frames with no answer, and the
    // next is the 30th: half a second at 60 frames a second. Changing the delay or the frame
    // length moves this count.
    run.rt.Step(28);
    EXPECT_TRUE(run.recorder->Take().empty()) << "the payment takes half a second";
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(), Events{"Completed remove_ads house-1"});
    EXPECT_FALSE(run.recorder->anyOnMainThread());
    EXPECT_EQ(run.Ledger(), R"({"purchases":[{"productId":"remove_ads","orderId":"house-1"}]})");

    // Bought again: the same purchase, the ledger unchanged.
    run.store->Purchase("remove_ads");
    run.rt.Step();
    run.store->TapConfirm();
    run.rt.StepSeconds(0.6);
    // The order id is house-1 again and not house-2: the store answers from its record instead of
    // adding a second purchase.
    EXPECT_EQ(run.recorder->Take(), Events{"Completed remove_ads house-1"});
    EXPECT_EQ(run.Ledger(), R"({"purchases":[{"productId":"remove_ads","orderId":"house-1"}]})");
}

TEST(HouseStore, ThreadlessAnswersAsTheThreadDoesOnTheMainThread) {
    // The same purchases, restore and refusals, frame by frame, with and without the thread.
    const auto play = [](bool threadless, bool& onMain) {
        StoreRun run(HouseStore::Mode::Ok, "house-store.json", threadless);
        std::vector<std::string> frames;
        // Empties the recorder after each single frame and puts the frame number before the
        // answer. Comparing the two lists therefore compares when an answer came as well as what
        // it says, and needs the threaded store's answers to be recorded before Step returns.
        const auto record = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                run.rt.Step();
                for (const std::string& e : run.recorder->Take()) {
                    frames.push_back(std::to_string(run.rt.runtime().frameCount()) + " " + e);
                }
            }
        };
        run.store->Purchase("remove_ads");
        // Asked while remove_ads still waits for its confirmation. This gives the refusal among
        // the three expected answers; the other two are the completion and the restore.
        run.store->Purchase("nothing");
        record(2);
        run.store->TapConfirm();
        record(40);
        run.store->RestorePurchases();
        record(2);
        onMain = run.recorder->anyOnMainThread();
        return frames;
    };
    // Both flags start at the opposite of what is expected, so a play that left them unset would
    // fail the checks.
    bool threadedOnMain = true;
    bool threadlessOnMain = false;
    const std::vector<std::string> threaded = play(false, threadedOnMain);
    const std::vector<std::string> threadless = play(true, threadlessOnMain);
    EXPECT_EQ(threadless, threaded);
    EXPECT_EQ(threaded.size(), 3u);
    EXPECT_FALSE(threadedOnMain);
    EXPECT_TRUE(threadlessOnMain);
}

TEST(HouseStore, CancelledDeclinedRefusedAndOverlappingPurchasesChangeNothing) {
    struct Case {
        const char* what;
        // How the payment ends if the purchase gets that far; the first case is cancelled before
        // it and the last refused before it.
        HouseStore::Mode mode;
        const char* product;
        bool confirm;
        Events events;
    };
    const std::vector<Case> cases = {
        {"the player cancels the confirmation",
         HouseStore::Mode::Ok,
         "remove_ads",
         false,
         {"Cancelled remove_ads"}},
        {"the player backs out of the payment",
         HouseStore::Mode::Cancel,
         "remove_ads",
         true,
         {"Cancelled remove_ads"}},
        {"the payment is declined",
         HouseStore::Mode::Fail,
         "remove_ads",
         true,
         {"Failed remove_ads the payment was declined"}},
        {"a product that is not on sale",
         HouseStore::Mode::Ok,
         "gold",
         true,
         {"Failed gold no product 'gold' is on sale"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRun run(c.mode);
        run.store->Purchase(c.product);
        run.rt.Step();
        c.confirm ? run.store->TapConfirm() : run.store->TapCancel();
        run.rt.StepSeconds(1);
        EXPECT_EQ(run.recorder->Take(), c.events);
        EXPECT_EQ(run.presenter->shown, "");
        // A purchase that did not go through must not even create the ledger. The restore that
        // follows checks that the store keeps nothing in memory either.
        EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "house-store.json"));
        run.store->RestorePurchases();
        run.rt.Step();
        EXPECT_TRUE(run.recorder->Take().empty()) << "nothing was bought";
    }

    // A second purchase while one waits for its answer is refused; the first goes on.
    StoreRun run;
    run.store->Purchase("remove_ads");
    run.store->Purchase("coins_100");
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(), Events{"Failed coins_100 another purchase is in progress"});
    EXPECT_EQ(run.presenter->shown, "remove_ads");
    run.store->TapConfirm();
    // Both taps come before the next frame, so the first one has to decide and not the last.
    run.store->TapCancel();
    run.rt.StepSeconds(0.6);
    EXPECT_EQ(run.recorder->Take(), Events{"Completed remove_ads house-1"})
        << "a cancel after the confirmation is too late";
}

TEST(HouseStore, WhatWasBoughtIsRestoredByTheNextStart) {
    Testing::TempDir keep;
    const std::string ledger = (keep.path() / "house-store.json").string();
    {
        // The inner scope ends the first store and its runtime before the second is built, as
        // quitting the game would, so the purchases are carried over by the file.
        HouseStore::Options options;
        options.products = {"remove_ads", "coins_100"};
        options.ledgerPath = ledger;
        Testing::TestRuntime rt;
        auto recorder = std::make_shared<Recorder>();
        auto store = std::make_shared<HouseStore>(options, nullptr);
        store->TickEachFrame(rt.runtime());
        store->SetListener(recorder);
        for (const char* product : {"coins_100", "remove_ads"}) {
            store->Purchase(product);
            store->TapConfirm();
            rt.StepSeconds(0.6);
        }
        // Order numbers follow the order of buying, not of the products list: coins_100 is listed
        // second but bought first and gets house-1.
        EXPECT_EQ(recorder->Take(),
                  (Events{"Completed coins_100 house-1", "Completed remove_ads house-2"}));
    }
    HouseStore::Options options;
    // The products are not named again for this start, so the restore has to work from the ledger
    // alone.
    options.ledgerPath = ledger;
    Testing::TestRuntime rt;
    auto recorder = std::make_shared<Recorder>();
    auto store = std::make_shared<HouseStore>(options, nullptr);
    store->TickEachFrame(rt.runtime());
    store->SetListener(recorder);
    rt.Step();
    EXPECT_TRUE(recorder->Take().empty()) << "restored only when asked";
    store->RestorePurchases();
    rt.Step();
    EXPECT_EQ(recorder->Take(),
              (Events{"Restored coins_100 house-1", "Restored remove_ads house-2"}));
    EXPECT_FALSE(recorder->anyOnMainThread());
}

TEST(HouseStore, ADamagedLedgerIsSetAsideReportedAndRestoresNothing) {
    const std::string entry = R"({"productId":"remove_ads","orderId":"house-1"})";
    std::string many = R"({"purchases":[)";
    // The inclusive bound gives one entry too many, 65 against the limit of 64. At 46 characters
    // an entry the whole text comes to 3070 bytes, far below the size limit, so it is the count
    // that gets it refused.
    for (std::size_t i = 0; i <= HouseStore::kMaxPurchases; ++i) {
        many += (i ? "," : "") + entry;
    }
    many += "]}";
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    };
    // The size and the count are probed one past their limits: 16385 bytes against 16384, 65
    // purchases against 64. The messages spell these limits out, so changing kMaxLedgerBytes or
    // kMaxPurchases means changing the texts here.
    const std::vector<Case> cases = {
        {"not JSON", "{\"purchases\": [", "it is no object with a list of purchases"},
        {"no list", R"({"purchases": {}})", "it is no object with a list of purchases"},
        {"too large", std::string(HouseStore::kMaxLedgerBytes + 1, ' '),
         "it is larger than 16384 bytes (it holds 16385 bytes)"},
        {"too many purchases", many, "it lists more than 64 purchases"},
        {"a number for an id", R"({"purchases":[{"productId":7,"orderId":"house-1"}]})",
         "a purchase is not a product id and an order id of plain characters"},
        {"a path for an id", R"({"purchases":[{"productId":"../x","orderId":"house-1"}]})",
         "a purchase is not a product id and an order id of plain characters"},
        {"an id too long",
         R"({"purchases":[{"productId":")" + std::string(65, 'a') + R"(","orderId":"h"}]})",
         "a purchase is not a product id and an order id of plain characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRun run;
        // Written after the store is built and before anything asks for purchases: the test relies
        // on the store reading its ledger when first needed, not on construction.
        const auto ledger = run.dir.Write("house-store.json", c.text);
        Testing::LogCapture log;
        run.store->RestorePurchases();
        run.rt.Step();
        EXPECT_TRUE(run.recorder->Take().empty());
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errors()[0], "House store: " + ledger.string() + " is damaged (" + c.problem +
                                       "); it is set aside as " + ledger.string() +
                                       ".damaged and no purchase is restored from it");
        EXPECT_EQ(Testing::Files::Read(ledger.string() + ".damaged"), c.text);
        // A purchase writes a ledger anew.
        run.store->Purchase("remove_ads");
        run.store->TapConfirm();
        run.rt.StepSeconds(0.6);
        EXPECT_EQ(run.recorder->Take(), Events{"Completed remove_ads house-1"});
        // Numbering starts again at house-1, since nothing of the damaged text is carried over,
        // not even from the list whose entries were well formed but too many.
        EXPECT_EQ(run.Ledger(), "{\"purchases\":[" + entry + "]}");
    }
}

TEST(HouseStore, APurchaseThatCannotBeKeptFailsAndAFailingListenerIsReported) {
    {
        // The ledger's folder is a file: the purchase could not survive a restart.
        StoreRun run(HouseStore::Mode::Ok, "blocked/house-store.json");
        run.dir.Write("blocked", "a file");
        Testing::LogCapture log;
        run.store->Purchase("remove_ads");
        run.store->TapConfirm();
        run.rt.StepSeconds(0.6);
        // The payment mode is Ok, yet the listener hears of a failure: a completion is announced
        // for a purchase that has been written.
        EXPECT_EQ(run.recorder->Take(),
                  Events{"Failed remove_ads the purchase could not be recorded"});
        EXPECT_EQ(log.errors().size(), 1u);
    }
    // Throws on a cancel and inherits the recording of the other answers, so one listener can both
    // break the store's call and show what comes after it.
    class Throwing : public Recorder {
    public:
        void OnPurchaseCancelled(const std::string&) override { throw std::runtime_error("boom"); }
    };
    StoreRun run;
    auto throwing = std::make_shared<Throwing>();
    run.store->SetListener(throwing);
    Testing::LogCapture log;
    run.store->Purchase("remove_ads");
    run.store->TapCancel();
    run.rt.Step();
    EXPECT_EQ(log.errors(), Events{"House store: a listener failed: boom"});
    run.store->Purchase("remove_ads");
    run.store->TapConfirm();
    run.rt.StepSeconds(0.6);
    EXPECT_EQ(throwing->Take(), Events{"Completed remove_ads house-1"}) << "the store goes on";
}

}  // namespace

namespace {

using Op = Testing::FaultyFileSystem::Op;

// Serves as expected output and as a ledger to read. It must match the store's own writing byte
// for byte, with the same key order and no spaces.
const char* const kOneRemoveAds =
    R"({"purchases":[{"productId":"remove_ads","orderId":"house-1"}]})";

}  // namespace

// A purchase is complete once a power loss cannot take it: the ledger's temporary file reaches
// the disk before it replaces the ledger, and the folder after.
TEST(HouseStoreLedger, IsWrittenAsTheSaveIs) {
    StoreRun run;
    run.Buy("remove_ads");
    EXPECT_EQ(run.recorder->Take(), Events{"Completed remove_ads house-1"});
    // Lists just the flushes and renames, in call order, with paths relative to the run's folder,
    // which itself shows as \".\". The whole list has to match, so an extra flush or a changed
    // order fails too.
    EXPECT_EQ(run.fs->Trace({Op::Sync, Op::Rename}),
              (Events{"sync house-store.json.tmp", "rename house-store.json.tmp>house-store.json",
                      "sync ."}));
    EXPECT_EQ(run.Ledger(), kOneRemoveAds);
}

TEST(HouseStoreLedger, ALinkAtItsTemporaryPathIsNotWrittenThrough) {
    StoreRun run;
    const auto victim = run.dir.Write("victim", "someone else's file");
    // The link is in place before the first write. Opening it as a plain file would put the
    // purchase into victim, and renaming it would make the ledger itself a link; the checks below
    // rule out both.
    std::filesystem::create_symlink(victim, run.dir.path() / "house-store.json.tmp");
    run.Buy("remove_ads");
    EXPECT_EQ(run.recorder->Take(), Events{"Completed remove_ads house-1"});
    EXPECT_EQ(Testing::Files::Read(victim), "someone else's file");
    EXPECT_FALSE(std::filesystem::is_symlink(run.dir.path() / "house-store.json"));
    EXPECT_EQ(run.Ledger(), kOneRemoveAds);
}

TEST(HouseStoreLedger, EveryDamagedLedgerIsKeptTheLastFive) {
    Testing::TempDir dir;
    const std::string ledger = (dir.path() / "house-store.json").string();
    // The newest copy has no number and older ones count up: age 0 ends in \".damaged\", age 1 in
    // \".damaged.1\", age 4 in \".damaged.4\".
    const auto copy = [&](int age) {
        return ledger + ".damaged" + (age ? "." + std::to_string(age) : "");
    };
    Testing::LogCapture log;
    for (int start = 1; start <= 7; ++start) {
        dir.Write("house-store.json", "damaged " + std::to_string(start));
        HouseStore::Options options;
        options.ledgerPath = ledger;
        Testing::TestRuntime rt;
        auto store = std::make_shared<HouseStore>(options, nullptr);
        store->TickEachFrame(rt.runtime());
        store->RestorePurchases();
        rt.Step();
    }
    for (int age = 0; age < 5; ++age) {
        // Seven starts are two more than the copies kept: age 0 holds \"damaged 7\" and age 4
        // \"damaged 3\", while the texts of starts 1 and 2 are gone.
        EXPECT_EQ(Testing::Files::Read(copy(age)), "damaged " + std::to_string(7 - age));
    }
    EXPECT_FALSE(std::filesystem::exists(copy(5)));
    EXPECT_EQ(log.errors().size(), 7u);
}

// The system failing to read the ledger (EIO, EMFILE…) says nothing about what it holds: it is
// kept, nothing is written over it, and it is read again when next needed.
TEST(HouseStoreLedger, ALedgerTheSystemFailsToReadIsKeptAndReadAgain) {
    for (int error : {EIO, EMFILE, ENFILE, ENOMEM, EACCES}) {
        SCOPED_TRACE(Engine::FileSystem::Reason(error));
        StoreRun run;
        run.dir.Write("house-store.json", kOneRemoveAds);
        // The -1 keeps the rule from running out, so the restore and the purchase both meet it,
        // though the error is logged once. The suffix does not match house-store.json.tmp, so
        // opening the temporary file is outside the rule.
        run.fs->Fail(Op::Open, "house-store.json", error, -1);
        Testing::LogCapture log;
        run.store->RestorePurchases();
        run.rt.Step();
        run.Buy("coins_100");
        EXPECT_EQ(run.recorder->Take(),
                  Events{"Failed coins_100 the purchase could not be recorded"});
        EXPECT_EQ(run.Ledger(), kOneRemoveAds);
        EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "house-store.json.damaged"));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errors()[0],
                  "House store: " + (run.dir.path() / "house-store.json").string() +
                      " cannot be read (" + Engine::FileSystem::Reason(error) +
                      "); it is kept as it is and read again when next needed, "
                      "and no purchase is recorded until then");

        run.fs->Heal();
        // The same store goes on here, which shows that it did not take the failed read for an
        // empty ledger.
        run.store->RestorePurchases();
        run.rt.Step();
        EXPECT_EQ(run.recorder->Take(), Events{"Restored remove_ads house-1"});
        run.Buy("coins_100");
        // The number is 2 because the purchase read from the file was counted before the new one
        // was numbered.
        EXPECT_EQ(run.recorder->Take(), Events{"Completed coins_100 house-2"});
    }
}

// Every step of a ledger write failing: the purchase fails and the ledger is as it was, or (only
// the folder's flush failed) the purchase stands; the log names the system's reason; the next
// purchase goes through.
TEST(HouseStoreLedger, AWriteFailingAtAnyStepLosesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        Op op;
        // The end of the path to fail on; empty stands for the run's folder, whose name is known
        // once the run exists.
        const char* suffix;
        // True for the folder's flush alone: by then the rename has put the new ledger in place,
        // so the purchase stands although the step failed.
        bool kept;
    };
    const Case cases[] = {
        {"creating the temporary", Op::Open, "house-store.json.tmp", false},
        {"writing it", Op::Write, "house-store.json.tmp", false},
        {"flushing it", Op::Sync, "house-store.json.tmp", false},
        {"closing it", Op::Close, "house-store.json.tmp", false},
        {"renaming it", Op::Rename, "house-store.json", false},
        {"flushing the folder", Op::Sync, "", true},
    };
    for (const Case& c : cases) {
        for (int error : {ENOSPC, EROFS, EIO}) {
            SCOPED_TRACE(std::string(c.what) + ": " + Engine::FileSystem::Reason(error));
            StoreRun run;
            // Goes through with no fault planned, so the failing write has a ledger of one
            // purchase that it could spoil.
            run.Buy("remove_ads");
            run.recorder->Take();
            const std::string suffix = *c.suffix ? c.suffix : run.dir.path().filename().string();
            // In the rename row the suffix names the target, as a rename is matched by either of
            // its two paths. The rule serves for one failure, which is why the retry below goes
            // through without Heal.
            run.fs->Fail(c.op, suffix, error);
            Testing::LogCapture log;
            run.Buy("coins_100");
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_NE(log.errors()[0].find(Engine::FileSystem::Reason(error)), std::string::npos)
                << log.errors()[0];
            if (c.kept) {
                EXPECT_EQ(run.recorder->Take(), Events{"Completed coins_100 house-2"});
            } else {
                EXPECT_EQ(run.recorder->Take(),
                          Events{"Failed coins_100 the purchase could not be recorded"});
                EXPECT_EQ(run.Ledger(), kOneRemoveAds);
                run.Buy("coins_100");
                // The failed try used up no order number, so the retry is still house-2.
                EXPECT_EQ(run.recorder->Take(), Events{"Completed coins_100 house-2"});
            }
            // Checked after success and failure alike: a write that stops halfway must also take
            // its temporary file away.
            EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "house-store.json.tmp"));
        }
    }
}

TEST(HouseStoreLedger, AFolderThatCannotTakeItIsReportedWithTheSystemsReason) {
    StoreRun run(HouseStore::Mode::Ok, "blocked/house-store.json");
    run.dir.Write("blocked", "a file");
    Testing::LogCapture log;
    run.Buy("remove_ads");
    ASSERT_EQ(log.errors().size(), 1u);
    // No fault is planned here. The real file system refuses because a file stands where a folder
    // is needed, which is ENOTDIR, and strerror supplies the platform's own wording.
    EXPECT_NE(log.errors()[0].find(std::strerror(ENOTDIR)), std::string::npos) << log.errors()[0];
}
