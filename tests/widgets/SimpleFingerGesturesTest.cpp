/*
 * Drives a swipe pager in its demo scene with simulated touches, direct scroll calls and a button,
 * and checks which page it lands on and which page objects it refills. The pager keeps a small odd
 * pool of page objects around the current page; a turn moves the pool by one slot, and the object
 * that falls off one end wraps to the other and gets a new page. A helper writes the settings into
 * the scene, makes the pool and logs the refills. Scrolls last 0.2 seconds, so the tests step the
 * runtime past that before they check the resting state.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WidgetDemo.h"
#include "engine/core/Screen.h"
#include "engine/input/InputService.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "widgets/SimpleFingerGestures.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Vector3;
using Testing::WidgetDemo;
using TOOLS::SimpleFingerGestures;

// The two counts are written into the scene before it loads; currentIndex is set on the component
// afterwards, before the first step.
struct PagerSetup {
    int itemCount = 5;
    int maxItemCount = 7;
    int currentIndex = 0;
};

// The pager demo: pages 680 wide with 40 between them (720 apart), a 0.2 s scroll and a dead
// zone of 10 pixels; the owner's settings go in before the pool is made, and every refresh is
// logged as "page object:page:init".
class Pager {
public:
    explicit Pager(const PagerSetup& setup = {})
        : demo("SwipePagerDemo.scene.json", [&](nlohmann::json& scene) {
              auto& pager = WidgetDemo::ComponentOf(scene, "TOOLS.SimpleFingerGestures");
              pager["itemCount"] = setup.itemCount;
              pager["maxItemCount"] = setup.maxItemCount;
          }) {
        pager = GameObject::Find("Pager")->GetComponent<SimpleFingerGestures>();
        pager->SetCurrentIndex(setup.currentIndex);
        // Must be registered before the Step() below, which makes the pool and sends the init
        // refreshes that name the objects. The callback keeps a pointer to this helper, so a Pager
        // must stay where it was built.
        pager->refreshEvent.AddListener([this](Handle<GameObject> page, int number, bool init) {
            if (!init) {
                // Page objects are named by their first page when the pool is made.
                refreshes.push_back(names[page->GetInstanceID()] + ":" + std::to_string(number));
            } else {
                // Named by instance id, so the name stays with the object when it wraps: "p1:6"
                // means that the object first made for page 1 now shows page 6. Pages before the
                // first get names such as "p-2".
                names[page->GetInstanceID()] = "p" + std::to_string(number);
                page->SetName(names[page->GetInstanceID()]);
                ++initRefreshes;
            }
        });
        demo.rt().Step();
    }

    // The page number of each slot from one end to the other, including numbers outside the range,
    // whose objects are hidden.
    std::vector<int> Slots() const { return pager->PageNumbers(); }
    std::vector<std::string> Objects() const {
        std::vector<std::string> out;
        for (const auto& page : pager->Pages()) {
            out.push_back(page->name());
        }
        return out;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const auto& page : pager->Pages()) {
            out.push_back(page->gameObject().activeSelf());
        }
        return out;
    }
    // Every page object at the rest position of its slot.
    bool AtRest() const {
        for (std::size_t k = 0; k < pager->Pages().size(); ++k) {
            if (!(pager->Pages()[k]->transform().localPosition() == pager->RestPositions()[k])) {
                return false;
            }
        }
        return true;
    }
    float CentreX() const { return pager->Pages()[2]->transform().localPosition().x; }
    // A one-finger swipe along x by dx, in the given steps, starting at x = 300.
    void Swipe(float dx, int steps = 4) {
        // With dx = -300 and 4 steps the finger passes x = 225, 150, 75 and 0. A long swipe may
        // leave the screen: -1600 ends at x = -1300.
        demo.Down(300, 640);
        for (int i = 1; i <= steps; ++i) {
            demo.Move(300 + dx * static_cast<float>(i) / static_cast<float>(steps), 640);
        }
        demo.Up(300 + dx, 640);
    }

    WidgetDemo demo;
    Handle<SimpleFingerGestures> pager;
    std::map<long long, std::string> names;
    std::vector<std::string> refreshes;
    int initRefreshes = 0;
};

TEST(SimpleFingerGestures, ThePoolIsMadeOddAroundTheCentreWithItsPagesAndHiddenEnds) {
    struct Case {
        PagerSetup setup;
        int itemCount;
        int maxItemCount;
        std::vector<int> slots;
        std::vector<bool> shown;
    };
    // A pool of 4 becomes 5 to have a centre, while the page count of 2 is raised to 4, the pool
    // size asked for. Start page 9 of 7 is held at 6, so the slots run from 4 to 8 and the objects
    // for 7 and 8 are hidden.
    const std::vector<Case> cases = {
        {{5, 7, 0}, 5, 7, {-2, -1, 0, 1, 2}, {false, false, true, true, true}},
        {{4, 2, 0}, 5, 4, {-2, -1, 0, 1, 2}, {false, false, true, true, true}},
        {{5, 7, 9}, 5, 7, {4, 5, 6, 7, 8}, {true, true, true, false, false}},
        {{1, 1, 0}, 1, 1, {0}, {true}},
    };
    for (const Case& c : cases) {
        Pager p(c.setup);
        EXPECT_EQ(p.pager->itemCount, c.itemCount);
        EXPECT_EQ(p.pager->maxItemCount, c.maxItemCount);
        EXPECT_EQ(p.Slots(), c.slots);
        EXPECT_EQ(p.Shown(), c.shown);
        // Each page object gets one init refresh.
        EXPECT_EQ(p.initRefreshes, c.itemCount) << "also for pages outside the range";
        EXPECT_FLOAT_EQ(p.pager->EachDistance(), 720.0f);
        // For 5 objects the centre is slot 2, so the rest positions run from -1440 to 1440 in
        // steps of 720.
        const int centre = (c.itemCount - 1) / 2;
        for (int k = 0; k < c.itemCount; ++k) {
            EXPECT_EQ(p.pager->RestPositions()[static_cast<std::size_t>(k)],
                      (Vector3{720.0f * static_cast<float>(k - centre), 0, 0}));
        }
        EXPECT_TRUE(p.AtRest());
    }
}

TEST(SimpleFingerGestures, ScrollNextMovesThePoolAndRefillsTheObjectThatWrapped) {
    Pager p({5, 7, 3});
    ASSERT_EQ(p.Objects(), (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5"}));
    p.pager->ScrollNext();
    EXPECT_TRUE(p.pager->IsScrolling());
    // The index changes as soon as the scroll starts; the slots and the refill follow at its end.
    EXPECT_EQ(p.pager->GetCurrentIndex(), 4);
    p.demo.rt().StepSeconds(0.1);
    EXPECT_TRUE(p.refreshes.empty()) << "the refill waits for the end of the scroll";
    // Brings the total to 0.25 seconds, past the 0.2 second scroll.
    p.demo.rt().StepSeconds(0.15);
    EXPECT_FALSE(p.pager->IsScrolling());
    // The object of slot 0 now rests in slot 4 and shows page 6.
    EXPECT_EQ(p.Objects(), (std::vector<std::string>{"p2", "p3", "p4", "p5", "p1"}));
    EXPECT_EQ(p.Slots(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(p.refreshes, (std::vector<std::string>{"p1:6"}));
    EXPECT_TRUE(p.AtRest());

    // On the last page there is no next page; ScrollLast goes back.
    p.pager->ScrollNext();
    p.demo.rt().StepSeconds(0.25);
    EXPECT_EQ(p.pager->GetCurrentIndex(), 5);
    p.pager->ScrollNext();
    p.demo.rt().StepSeconds(0.25);
    EXPECT_EQ(p.pager->GetCurrentIndex(), 6);
    p.pager->ScrollNext();
    EXPECT_FALSE(p.pager->IsScrolling());
    // On page 6 the slots hold pages 4 to 8, and 7 and 8 do not exist.
    EXPECT_EQ(p.Shown(), (std::vector<bool>{true, true, true, false, false}));
    p.pager->ScrollLast();
    // If this call counted as well, the index would end at 4.
    p.pager->ScrollLast();
    p.demo.rt().StepSeconds(0.25);
    EXPECT_EQ(p.pager->GetCurrentIndex(), 5) << "the second call came during the animation";
}

TEST(SimpleFingerGestures, PagesThatChangeSizeWithTheScreenAreSpacedAgainOnceAScrollIsDone) {
    Pager p({5, 7, 3});
    p.pager->ScrollNext();
    // The pages grow with the turned screen (as a landscape layout makes them) while the pager
    // scrolls: it finishes the scroll at the old spacing, then spaces them again.
    for (const auto& page : p.pager->Pages()) {
        page->SetSizeDelta({1100, 300});
    }
    // Restores the design size when the test ends, even after a failed ASSERT, so the turned
    // screen does not reach later tests.
    struct Turned {
        Turned() { Engine::Screen::SetSize(1280, 720); }
        ~Turned() {
            Engine::Screen::SetSize(Engine::Screen::kDesignWidth, Engine::Screen::kDesignHeight);
        }
    } turned;
    p.demo.rt().Step();
    EXPECT_FLOAT_EQ(p.pager->EachDistance(), 720.0f) << "not in the middle of a scroll";
    p.demo.rt().StepSeconds(0.25);
    EXPECT_FALSE(p.pager->IsScrolling());
    // The new spacing is expected one frame after the scroll has ended.
    p.demo.rt().Step();
    // Page width 1100 plus the gap of 40; slot 0 lies two pages left of the centre, at -2 * 1140 =
    // -2280.
    EXPECT_FLOAT_EQ(p.pager->EachDistance(), 1140.0f);
    EXPECT_EQ(p.pager->RestPositions()[0], (Vector3{-2280.0f, 0, 0}));
    EXPECT_TRUE(p.AtRest());
    EXPECT_EQ(p.pager->GetCurrentIndex(), 4);
    p.pager->ScrollNext();
    p.demo.rt().StepSeconds(0.25);
    EXPECT_EQ(p.pager->GetCurrentIndex(), 5);
    EXPECT_TRUE(p.AtRest()) << "and scrolls at the new spacing";
}

TEST(SimpleFingerGestures, ScrollLastOnTheFirstPageDoesNothing) {
    Pager p;
    p.pager->ScrollLast();
    EXPECT_FALSE(p.pager->IsScrolling());
    EXPECT_EQ(p.pager->GetCurrentIndex(), 0);
}

TEST(SimpleFingerGestures, SwipesPastAThirdTurnThePageAndOthersSpringBack) {
    struct Case {
        const char* what;
        int start;
        float dx;
        int index;
        std::vector<std::string> refreshes;
    };
    // A third of the 720 spacing is 240, and only more than that turns the page, so 300 does and
    // 240 does not. On a turn to the next page from 0 the object of page -2 wraps and shows 3; on
    // a turn back from 3 the object of page 5 wraps and shows 0. A drag of 1600 is more than two
    // pages long and still turns only one.
    const std::vector<Case> cases = {
        {"a swipe left past a third shows the next page", 0, -300, 1, {"p-2:3"}},
        {"a swipe right past a third shows the previous page", 3, 300, 2, {"p5:0"}},
        {"a swipe right on page 0 springs back", 0, 300, 0, {}},
        {"a swipe left on the last page springs back", 6, -300, 6, {}},
        {"exactly a third springs back", 3, 240, 3, {}},
        {"exactly a third the other way springs back", 3, -240, 3, {}},
        {"a drag stops about a page away", 3, -1600, 4, {"p1:6"}},
    };
    for (const Case& c : cases) {
        Pager p({5, 7, c.start});
        // The two cases at exactly a third are dragged in a single move. The text is compared
        // through std::string, because comparing the pointers would compare addresses.
        p.Swipe(c.dx, c.what == std::string("exactly a third springs back") ||
                              c.what == std::string("exactly a third the other way springs back")
                          ? 1
                          : 4);
        // Springing back is a scroll too, so this holds even when the page does not change.
        EXPECT_TRUE(p.pager->IsScrolling()) << c.what;
        p.demo.rt().StepSeconds(0.25);
        EXPECT_EQ(p.pager->GetCurrentIndex(), c.index) << c.what;
        EXPECT_EQ(p.refreshes, c.refreshes) << c.what;
        EXPECT_TRUE(p.AtRest()) << c.what;
        EXPECT_FALSE(p.pager->IsScrolling()) << c.what;
    }
}

// Each block has its own pager, so no touch or running scroll is carried from one to the next.
TEST(SimpleFingerGestures, TapsTwoFingersVetoesAndRunningScrollsMoveNothing) {
    {
        Pager p({5, 7, 3});
        p.demo.Down(300, 640);
        // A move of 5 pixels stays within the dead zone of 10.
        p.demo.Move(305, 640);
        p.demo.Up(305, 640);
        EXPECT_FALSE(p.pager->IsScrolling()) << "a tap within the dead zone";
        EXPECT_TRUE(p.AtRest());
    }
    {
        Pager p({5, 7, 3});
        auto& input = p.demo.rt().runtime().Service<Engine::InputService>();
        // Swipe() has only one finger, so both are sent to the input service directly. Each moves
        // 200 pixels, far beyond the dead zone, so one finger alone would at least have left a
        // scroll back to rest.
        input.FingerDown(0, {300, 640});
        input.FingerDown(1, {400, 640});
        p.demo.rt().Step();
        input.FingerMove(0, {100, 640});
        input.FingerMove(1, {200, 640});
        p.demo.rt().Step();
        input.FingerUp(0, {100, 640});
        input.FingerUp(1, {200, 640});
        p.demo.rt().Step();
        EXPECT_TRUE(p.AtRest()) << "two fingers";
        EXPECT_FALSE(p.pager->IsScrolling());
    }
    {
        Pager p({5, 7, 3});
        bool popupOpen = true;
        p.pager->RegisterLimitCondition("", [] { return true; });
        // Reads popupOpen by reference at the time of the swipe, so changing the variable is
        // enough and the condition need not be registered again.
        p.pager->RegisterLimitCondition("PopForm", [&] { return popupOpen; });
        p.Swipe(-300);
        EXPECT_FALSE(p.pager->IsScrolling()) << "vetoed while the popup is open";
        EXPECT_TRUE(p.AtRest());
        popupOpen = false;
        p.Swipe(-300);
        EXPECT_TRUE(p.pager->IsScrolling());
        // Lets the scroll end, because a swipe during it would start nothing.
        p.demo.rt().StepSeconds(0.25);
        // Set again before the condition is removed: if it were still registered, the next swipe
        // would be vetoed.
        popupOpen = true;
        p.pager->UnRegisterLimitCondition("PopForm");
        p.Swipe(-300);
        EXPECT_TRUE(p.pager->IsScrolling()) << "no condition left";
    }
    {
        // A second swipe released while the first one animates starts no second scroll.
        Pager p({5, 7, 3});
        p.Swipe(-300, 2);
        ASSERT_TRUE(p.pager->IsScrolling());
        // Has to be released within the 0.2 seconds of the first scroll. If it counted, the index
        // would reach 5 and there would be two refills.
        p.Swipe(-300, 1);
        p.demo.rt().StepSeconds(0.3);
        EXPECT_EQ(p.pager->GetCurrentIndex(), 4);
        EXPECT_EQ(p.refreshes.size(), 1u);
        EXPECT_TRUE(p.AtRest());
        // The next touch after the animation works again.
        p.Swipe(-300);
        p.demo.rt().StepSeconds(0.25);
        EXPECT_EQ(p.pager->GetCurrentIndex(), 5);
    }
}

// The button is pressed at its place on the screen, so the tap takes the same way through the
// input as a player's. The gesture checks then call JudgeGesture() directly with a start and an
// end point.
TEST(SimpleFingerGestures, TheDemoButtonsTurnThePagesAndGesturesAreJudgedAlongTheAxis) {
    Pager p({5, 7, 0});
    auto next = GameObject::Find("NextBtn");
    const auto at = Engine::EventSystem::ScreenCentreOf(*next);
    ASSERT_TRUE(at);
    p.demo.Down(at->x, at->y);
    p.demo.Up(at->x, at->y);
    p.demo.rt().StepSeconds(0.25);
    EXPECT_EQ(p.pager->GetCurrentIndex(), 1);

    using TOOLS::SimpleGestureType;
    // Along x the finger goes from 10 to 5, which is negative; the 50 along y is ignored.
    EXPECT_EQ(p.pager->JudgeGesture({10, 0, 0}, {5, 50, 0}), SimpleGestureType::swipe_negative);
    // No movement along x counts as positive, whatever y does.
    EXPECT_EQ(p.pager->JudgeGesture({10, 0, 0}, {10, -50, 0}), SimpleGestureType::swipe_positive);
    p.pager->horizontal = false;
    // The same points as in the first check, now judged along y: from 0 to 50 is positive.
    EXPECT_EQ(p.pager->JudgeGesture({10, 0, 0}, {5, 50, 0}), SimpleGestureType::swipe_positive);
}

}  // namespace
