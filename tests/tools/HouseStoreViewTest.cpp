// The house store's confirmation drawn with the built template: shown while a purchase waits for
// the player, in the player's language, and answered from its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/input/InputService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "services/HouseStore.h"
#include "services/HouseStoreView.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

// Records the store's answers as short strings such as "completed remove_ads", in the order they
// arrive. The reason of a failure is dropped and restored purchases are not recorded. Note and
// Take share one mutex, so a callback may come from another thread than the test's.
class Answers : public Services::StoreListener {
public:
    void OnPurchaseCompleted(const Services::StorePurchase& p) override {
        Note("completed " + p.productId);
    }
    void OnPurchaseFailed(const std::string& id, const std::string&) override {
        Note("failed " + id);
    }
    void OnPurchaseCancelled(const std::string& id) override { Note("cancelled " + id); }
    void OnPurchaseRestored(const Services::StorePurchase&) override {}
    // Hands over the events and leaves the list empty, so each case sees only the answers given
    // since the last call.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(events_, {});
    }

private:
    void Note(std::string e) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
    }
    std::mutex mutex_;
    std::vector<std::string> events_;
};

class HouseStoreViewTest : public ::testing::Test {
protected:
    // The members, the runtime among them, already exist when this body runs. The content path is
    // set before the cache is cleared, so that later loads read from the build folder. The store
    // takes the view in its constructor and the view is then connected back to the store, which is
    // why this needs two steps.
    HouseStoreViewTest() {
        Engine::Application::Settings s = saved;
        s.contentPath = FACETS_BUILD_DIR;
        Engine::Application::Configure(s);
        Engine::Resources::ClearCache();
        Services::HouseStore::Options options;
        options.products = {"remove_ads"};
        options.prices = {{"remove_ads", "$1.99"}};
        // Kept in the test's own temporary folder, so no purchase is carried over from another
        // test.
        options.ledgerPath = (data.path() / "house-store.json").string();
        store = std::make_shared<Services::HouseStore>(options, view);
        view->Connect(store);
        store->TickEachFrame(rt.runtime());
        store->SetListener(answers);
    }
    // Undoes the process-wide changes: nothing cached from the build folder stays behind for tests
    // that use the saved settings.
    ~HouseStoreViewTest() override {
        Engine::Resources::ClearCache();
        Engine::Application::Configure(saved);
    }

    // The path is relative to the popup's root. The popup must already exist, so call this only
    // after checking view->popup().
    std::string TextOf(const char* path) {
        return view->popup()
            ->transform()
            .Find(path)
            ->gameObject()
            .GetComponent<Engine::Text>()
            ->text();
    }
    // Taps the button by name, as a player (and an input script) would.
    void Tap(const char* name) {
        const Engine::TapTarget target =
            rt.runtime().Service<Engine::EventSystem>().FindTapTarget(name);
        // A failed ASSERT leaves only this function; the calling test goes on to its next line.
        ASSERT_TRUE(target.object) << target.description;
        auto& input = rt.runtime().Service<Engine::InputService>();
        // Press and release fall in separate frames, so that the event system can see both.
        input.FingerDown(0, target.position);
        rt.Step();
        input.FingerUp(0, target.position);
        rt.Step();
    }

    // Taken while the fixture is being initialised, before the constructor's body configures the
    // build folder.
    Engine::Application::Settings saved = Engine::Application::settings();
    Testing::TempDir data;
    Testing::LogCapture log;
    Testing::TestRuntime rt;
    std::shared_ptr<Services::HouseStoreView> view = std::make_shared<Services::HouseStoreView>();
    std::shared_ptr<Answers> answers = std::make_shared<Answers>();
    std::shared_ptr<Services::HouseStore> store;
};

TEST_F(HouseStoreViewTest, TheConfirmationAsksInThePlayersLanguageAndItsButtonsAnswer) {
    struct Case {
        const char* language;
        const char* button;
        const char* title;
        const char* product;
        const char* buy;
        std::vector<std::string> answer;
    };
    const Case cases[] = {
        {"English",
         "ConfirmBtn",
         "Confirm purchase",
         "Remove ads",
         "Buy for $1.99",
         {"completed remove_ads"}},
        {"Chinese", "CancelBtn", "确认购买", "去除广告", "$1.99 购买", {"cancelled remove_ads"}},
    };
    // Both rounds share one store and one view. The first buys the product and the second asks for
    // the same one again, so the confirmation must also appear after a completed purchase. In the
    // first round there may be no popup yet; in the second it may exist but must be inactive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Engine::Localization::SetCurrentLanguage(c.language));
        rt.Step();
        EXPECT_TRUE(!view->popup() || !view->popup()->activeSelf()) << "nothing asked yet";
        store->Purchase("remove_ads");
        rt.Step();
        ASSERT_TRUE(view->popup());
        EXPECT_TRUE(view->popup()->activeInHierarchy());
        EXPECT_EQ(TextOf("Panel/Title"), c.title);
        EXPECT_EQ(TextOf("Panel/Product"), c.product);
        EXPECT_EQ(TextOf("Panel/ConfirmBtn/Label"), c.buy) << "with the store's price";
        // The popup gets time before the tap, and the answer and the hidden popup are checked only
        // 0.6 seconds after it.
        rt.StepSeconds(0.3);
        Tap(c.button);
        rt.StepSeconds(0.6);
        EXPECT_EQ(answers->Take(), c.answer);
        EXPECT_FALSE(view->popup()->activeSelf());
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
