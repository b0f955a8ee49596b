/*
 * Buys the advert removal through the shop's own buttons and checks what that leaves in the player
 * record, the save file, the banner calls and the store's ledger. ShopRun puts a HouseStore into a
 * headless run, and its Buy() stops at the store's confirmation. The test then answers with
 * TapConfirm or TapCancel and steps the clock, since a confirmed payment takes half a second of
 * game time. The answer reaches the record through the StoreManager, not the shop form, so a
 * purchase counts even when the shop has closed meanwhile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScreensRun.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "framework/forms/UIManager.h"
#include "gateways/StoreManager.h"
#include "progress/GameManager.h"
#include "screens/ShopForm.h"
#include "services/HouseStore.h"
#include "services/StoreService.h"
#include "support/Files.h"

namespace {

using Services::HouseStore;
using Testing::ScreensRun;

bool Open(const std::string& form) {
    return TOOLS::UIManager::GetInstance()->HasPopForm(form);
}

// The level select of a player who signed in today, with the house store of the run installed
// (its confirmation answered by the test) and the store manager started as the preload starts
// it.
class ShopRun {
public:
    // The order matters: the store is installed before InitStore looks for one, and HasAds is set
    // before the scene loads, so the level select starts with that value. With withStore false the
    // store pointer stays null, and Buy(), which dereferences it, cannot be used.
    explicit ShopRun(HouseStore::Mode mode = HouseStore::Mode::Ok, bool withStore = true,
                     bool adsOn = true) {
        HouseStore::Options options;
        options.mode = mode;
        options.products = {Game::StoreManager::kRemoveAds};
        options.prices = {{Game::StoreManager::kRemoveAds, "$1.99"}};
        options.ledgerPath = Ledger();
        if (withStore) {
            store = std::make_shared<HouseStore>(options, nullptr);
            // Ties the payment's time to the run's frames, so a test moves it on with StepSeconds
            // and waits for no real clock.
            store->TickEachFrame(run.rt().runtime());
            run.rt().runtime().Service<Services::StoreService>().Install(store);
        }
        Game::StoreManager::GetInstance()->InitStore();
        run.gd().HasAds = adsOn;
        run.SignedInToday();
        run.Load("MainScene");
        run.Step();
    }

    static std::string Ledger() {
        return Engine::Application::persistentDataPath() + "/house-store.json";
    }
    // Find sees active objects alone, so a missing button and a hidden one both give a null
    // handle; the tests read that as nothing being for sale.
    Engine::Handle<Engine::Button> BuyButton() const {
        const auto object = ScreensRun::Find("BuyBtn");
        return object ? object->GetComponent<Engine::Button>() : nullptr;
    }
    // Leaves the purchase waiting at the confirmation, with nothing paid yet. The 0.3 seconds give
    // the shop time to come in before its button is touched. A failed ASSERT returns from this
    // helper, not from the test that called it.
    void Buy() {
        ASSERT_TRUE(run.Tap("ShopBtn"));
        run.StepSeconds(0.3);
        ASSERT_TRUE(run.Tap("BuyBtn"));
        ASSERT_TRUE(store->confirmation());
    }

    // Declared before the store, so it is built first and destroyed last, and the runtime is there
    // when the constructor body makes the store.
    ScreensRun run;
    std::shared_ptr<HouseStore> store;
};

TEST(ShopPurchase, ACompletedPurchaseSwitchesAdvertsOffTakesTheBannerOffSavesAndClosesTheShop) {
    ShopRun shop;
    // Counts the calls of one kind since the run began; nothing clears the list here, so the
    // counts add up over the whole test.
    const auto banner = [&shop](const char* op) {
        int n = 0;
        for (const Services::ScriptedAdSdk::Call& call : shop.run.ads().calls()) {
            n += call.op == op ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(banner("ShowBanner"), 1);
    shop.Buy();
    EXPECT_FALSE(shop.BuyButton()->interactable) << "one purchase at a time";
    const auto label = ScreensRun::Find("ShopForm")->GetComponent<Game::ShopForm>()->buyLabel;
    EXPECT_EQ(label->key(), "shop.buy.price");
    EXPECT_EQ(label->arguments(), std::vector<std::string>{"$1.99"}) << "the store's price";
    shop.store->TapConfirm();
    // 0.4 and then 0.2 seconds fall on either side of the half-second payment: at 0.4 the flag and
    // the banner are unchanged, at 0.6 both have followed the purchase.
    shop.run.StepSeconds(0.4);
    EXPECT_TRUE(shop.run.gd().HasAds) << "the payment takes half a second";
    EXPECT_EQ(banner("RemoveBanner"), 0);
    shop.run.StepSeconds(0.2);
    EXPECT_FALSE(shop.run.gd().HasAds);
    EXPECT_GE(banner("RemoveBanner"), 1) << "the banner goes in the same frame";
    EXPECT_NE(shop.run.SaveText().find("\"HasAds\":false"), std::string::npos);
    shop.run.Step();
    EXPECT_FALSE(Open("ShopForm")) << "the shop heard \"RemoveAd\" and closed";
    EXPECT_NE(Testing::Files::Read(ShopRun::Ledger()).find("remove_ads"), std::string::npos);
    EXPECT_TRUE(shop.run.log.errors().empty()) << shop.run.log.errors().front();

    // Opened again, it has nothing more to sell.
    shop.run.StepSeconds(0.4);
    ASSERT_TRUE(shop.run.Tap("ShopBtn"));
    shop.run.StepSeconds(0.3);
    EXPECT_FALSE(shop.BuyButton());
    EXPECT_EQ(ScreensRun::Find("Note")->GetComponent<Engine::LocalizedText>()->key(),
              "shop.removed");
}

TEST(ShopPurchase, ACancelledOrFailedPurchaseShowsANoticeAndChangesNothing) {
    struct Case {
        const char* what;
        HouseStore::Mode mode;
        bool confirm;
        const char* notice;
    };
    // The mode takes effect after the confirmation, so the first row uses Ok to show that refusing
    // there is enough to cancel.
    const Case cases[] = {
        {"cancelled at the confirmation", HouseStore::Mode::Ok, false, "PurchaseCancelledTips"},
        {"backed out of the payment", HouseStore::Mode::Cancel, true, "PurchaseCancelledTips"},
        {"declined", HouseStore::Mode::Fail, true, "PurchaseFailedTips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopRun shop(c.mode);
        // Read before the purchase begins, so the comparison below covers every step of it.
        const std::string saved = shop.run.SaveText();
        shop.Buy();
        c.confirm ? shop.store->TapConfirm() : shop.store->TapCancel();
        // Long enough for the payment to end and short enough for the notice to be still up; the
        // two seconds further down outlast it.
        shop.run.StepSeconds(0.6);
        EXPECT_TRUE(Open(c.notice));
        EXPECT_TRUE(Open("ShopForm"));
        EXPECT_TRUE(shop.run.gd().HasAds);
        EXPECT_EQ(shop.run.SaveText(), saved);
        EXPECT_FALSE(std::filesystem::exists(ShopRun::Ledger()));
        shop.run.StepSeconds(2);
        EXPECT_FALSE(Open(c.notice)) << "the notice closes itself";
        EXPECT_TRUE(shop.BuyButton()->interactable) << "and the shop offers it again";
        EXPECT_TRUE(shop.run.log.errors().empty()) << shop.run.log.errors().front();
    }
}

TEST(ShopPurchase, WithoutAStoreThereIsNothingToBuy) {
    ShopRun shop(HouseStore::Mode::Ok, false);
    // Taps the shop open itself, because Buy() needs a store and a button to press.
    ASSERT_TRUE(shop.run.Tap("ShopBtn"));
    shop.run.StepSeconds(0.3);
    EXPECT_FALSE(shop.BuyButton());
    EXPECT_EQ(ScreensRun::Find("Note")->GetComponent<Engine::LocalizedText>()->key(),
              "shop.unavailable");
}

TEST(ShopPurchase, APurchaseMadeBeforeIsRestoredAtTheStartWithoutTheShop) {
    ShopRun first;
    first.Buy();
    first.store->TapConfirm();
    first.run.StepSeconds(0.6);
    ASSERT_FALSE(first.run.gd().HasAds);

    // The record lost (a new install that keeps the store's account): the store restores.
    first.run.gd().HasAds = true;
    // Writes true to the save file first, so the false found at the end can come only from the
    // restore.
    first.run.game().Save();
    Game::StoreManager::GetInstance()->InitStore();
    // Two frames are far less than the half second of a payment, so the flag is switched by a
    // restore and not by a new purchase.
    first.run.Step(2);
    EXPECT_FALSE(first.run.gd().HasAds);
    EXPECT_NE(first.run.SaveText().find("\"HasAds\":false"), std::string::npos);
}

TEST(ShopPurchase, APurchaseThatEndsAfterTheShopClosedStillSwitchesAdvertsOff) {
    {
        ShopRun shop;
        shop.Buy();
        // The shop goes while the confirmation is still open, so the form is no longer there to
        // hear the answer.
        ASSERT_TRUE(shop.run.Tap("CloseBtn"));
        shop.run.StepSeconds(0.3);
        ASSERT_FALSE(Open("ShopForm"));
        shop.store->TapConfirm();
        shop.run.StepSeconds(0.6);
        EXPECT_FALSE(shop.run.gd().HasAds);
        EXPECT_NE(shop.run.SaveText().find("\"HasAds\":false"), std::string::npos);
    }

    // Answers that come once the manager is gone are dropped, and restored at the next start.
    ShopRun later;
    later.Buy();
    later.run.gd().HasAds = true;
    // With the manager destroyed, the store completes the payment but the record keeps its
    // adverts. GetInstance() below provides a manager again, and its InitStore picks the purchase
    // up from the store.
    Engine::GameObject::DestroyImmediate(
        Engine::MakeHandle(&Game::StoreManager::GetInstance()->gameObject()));
    later.store->TapConfirm();
    later.run.StepSeconds(0.6);
    EXPECT_TRUE(later.run.gd().HasAds);
    Game::StoreManager::GetInstance()->InitStore();
    later.run.Step(2);
    EXPECT_FALSE(later.run.gd().HasAds);
}

}  // namespace
