// The house adverts drawn with the built card and banner templates: what the player sees,
// that the game gets no touches under a card, and that the close button answers the SDK.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/host/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdCallbackInfo.h"
#include "services/HouseAdSdk.h"
#include "services/HouseAdView.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;

// Records as short strings the callbacks the tests compare and ignores the others. Events are
// appended and taken under one lock, so a callback from another thread could not disturb the list.
class VideoListener : public Services::AdRewardedVideoListener, public Services::AdInitListener {
public:
    void OnInitSuccess() override {}
    void OnInitFail(const std::string&) override {}
    void OnRewardedVideoLoaded(const std::string&) override { Note("loaded"); }
    void OnRewardedVideoLoadFailed(const std::string&, const std::string&,
                                   const std::string&) override {}
    void OnRewardedVideoPlayStarted(const std::string&, const Services::AdCallbackInfo&) override {}
    void OnRewardedVideoPlayEnded(const std::string&, const Services::AdCallbackInfo&) override {}
    void OnRewardedVideoPlayFailed(const std::string&, const std::string&,
                                   const std::string&) override {}
    void OnRewardedVideoClosed(const std::string&, bool reward,
                               const Services::AdCallbackInfo&) override {
        Note(reward ? "closed rewarded" : "closed");
    }
    void OnRewardedVideoClicked(const std::string&, const Services::AdCallbackInfo&) override {}
    void OnRewardedVideoRewarded(const std::string&, const Services::AdCallbackInfo&) override {
        Note("rewarded");
    }
    // Empties the list as it returns it, so each check sees just the events since the previous
    // one, and comparing the whole vector also catches extra or repeated events.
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

class HouseAdViewTest : public ::testing::Test {
protected:
    // Content is read from the build folder, and the cache is cleared so that a template loaded
    // earlier under another content path is not used again.
    HouseAdViewTest() {
        Engine::Application::Settings s = saved;
        s.contentPath = FACETS_BUILD_DIR;
        Engine::Application::Configure(s);
        Engine::Resources::ClearCache();
        Services::HouseAdSdk::Options options;
        // The card test relies on this value: its label first reads 2, and stepping 2.0 seconds
        // ends the countdown.
        options.rewardedCountdown = 2.0;
        sdk = std::make_shared<Services::HouseAdSdk>(options, view);
        // The SDK takes the view when it is constructed, so the view can be given the SDK only
        // afterwards.
        view->Connect(sdk);
        // The SDK moves on with the runtime's frames, so this must come before the steps that wait
        // for its start and for the video to load.
        sdk->TickEachFrame(rt.runtime());
        sdk->SetRewardedVideoListener(listener);
        sdk->Start("app", std::nullopt, listener);
        rt.StepSeconds(0.4);
        sdk->LoadRewardedVideo("video", {});
        rt.StepSeconds(0.6);
    }
    // Runs before the members are destroyed, so the settings and the cache are already put back
    // for later tests while the SDK, the view and the runtime still exist.
    ~HouseAdViewTest() override {
        Engine::Resources::ClearCache();
        Engine::Application::Configure(saved);
    }

    Engine::InputService& input() { return rt.runtime().Service<Engine::InputService>(); }
    // Reads the label from the live card, so the test must first have asserted that the card
    // exists.
    std::string Countdown() {
        return view->card()
            ->transform()
            .Find("Countdown")
            ->gameObject()
            .GetComponent<Engine::Text>()
            ->text();
    }
    // Finds where to touch from the laid-out rectangle, turned by its own canvas into the screen
    // coordinates that FingerDown takes, so a tap follows the template if the button moves.
    Engine::Vector2 ScreenCentreOf(const char* path) {
        const GameObject& object = view->card()->transform().Find(path)->gameObject();
        return Engine::Canvas::Of(object)->WorldToScreenPoint(
            object.GetComponent<Engine::RectTransform>()->WorldCenter());
    }

    // Must be initialised before the constructor body runs, because the body changes the global
    // settings that this copy later restores.
    Engine::Application::Settings saved = Engine::Application::settings();
    // Declared before the runtime, so it is built first and destroyed after it.
    Testing::LogCapture log;
    Testing::TestRuntime rt;
    std::shared_ptr<Services::HouseAdView> view = std::make_shared<Services::HouseAdView>();
    std::shared_ptr<VideoListener> listener = std::make_shared<VideoListener>();
    std::shared_ptr<Services::HouseAdSdk> sdk;
};

TEST_F(HouseAdViewTest, ARewardedCardCountsDownHoldsTouchesBackAndClosesFromItsButton) {
    // Proves that the fixture's load finished, and empties the list before the show.
    ASSERT_EQ(listener->Take(), std::vector<std::string>{"loaded"});
    sdk->ShowRewardedVideo("video", {});
    rt.Step();
    ASSERT_TRUE(view->card());
    EXPECT_TRUE(view->card()->activeInHierarchy());
    EXPECT_EQ(Countdown(), "2");
    // The button stays hidden while the countdown runs, so the player cannot close the card early.
    EXPECT_FALSE(view->card()->transform().Find("Close")->gameObject().activeSelf());
    EXPECT_TRUE(view->card()->transform().Find("Card/Rewarded")->gameObject().activeSelf());

    // A finger on the card: the UI sees it, the game does not.
    input().FingerDown(0, {360, 640});
    rt.Step();
    // The same finger is counted in two places: the input service holds 1 touch for the UI, while
    // the count the game reads stays 0.
    EXPECT_EQ(input().touches().size(), 1u);
    EXPECT_EQ(Engine::Input::touchCount(), 0);
    input().FingerUp(0, {360, 640});
    // Together with the frames already stepped since the show, this takes the card past its 2.0
    // second countdown.
    rt.StepSeconds(2.0);
    EXPECT_EQ(Countdown(), "");
    // The reward is reported when the countdown ends, before the card is closed.
    EXPECT_EQ(listener->Take(), std::vector<std::string>{"rewarded"});
    ASSERT_TRUE(view->card()->transform().Find("Close")->gameObject().activeSelf());

    const Engine::Vector2 close = ScreenCentreOf("Close");
    // Press and release fall in separate frames, so the UI sees the button held before it is let
    // go.
    input().FingerDown(0, close);
    rt.Step();
    input().FingerUp(0, close);
    rt.Step(2);
    // The suffix comes from the reward flag of the close callback, so this also checks that
    // closing still reports the reward earned earlier.
    EXPECT_EQ(listener->Take(), std::vector<std::string>{"closed rewarded"});
    EXPECT_FALSE(view->card()->activeInHierarchy());
    // Touches the same point that was held back earlier, now with the card closed, so the
    // different count comes from the card and not from the position.
    input().FingerDown(1, {360, 640});
    rt.Step();
    EXPECT_EQ(Engine::Input::touchCount(), 1) << "touches reach the game again";
    // The message after the check is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(HouseAdViewTest, TheBannerIsAStripAtTheBottomOfTheScreen) {
    // The banner asks for a width of 960, but the strip is expected to end at the screen's right
    // edge, 720, and to keep its height of 100.
    sdk->LoadBanner("banner", {960, 100, true, 960, Services::AdAdaptiveOrientation::Portrait});
    rt.StepSeconds(0.6);
    sdk->ShowBanner("banner", Services::AdBannerPosition::Bottom);
    rt.Step();
    ASSERT_TRUE(view->banner());
    EXPECT_TRUE(view->banner()->activeInHierarchy());
    const GameObject& strip = view->banner()->transform().Find("Strip")->gameObject();
    const auto corners = strip.GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const auto canvas = Engine::Canvas::Of(strip);
    // Corner 0 is the lower left and corner 2 the upper right. Screen y grows upwards, so a strip
    // at the bottom runs from y 0 to y 100.
    const Engine::Vector2 lowerLeft = canvas->WorldToScreenPoint(corners[0]);
    const Engine::Vector2 upperRight = canvas->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(lowerLeft.x, 0.0f, 0.5f);
    EXPECT_NEAR(lowerLeft.y, 0.0f, 0.5f);
    EXPECT_NEAR(upperRight.x, 720.0f, 0.5f);
    EXPECT_NEAR(upperRight.y, 100.0f, 0.5f);
    EXPECT_EQ(Engine::Input::touchCount(), 0);
    // This point lies far above the strip's top edge at 100, so the check is about the rest of the
    // screen and not about a touch on the banner itself.
    input().FingerDown(0, {360, 600});
    rt.Step();
    EXPECT_EQ(Engine::Input::touchCount(), 1) << "a banner does not hold touches back";
}

}  // namespace
