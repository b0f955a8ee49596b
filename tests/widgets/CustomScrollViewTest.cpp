/*
 * Checks a long list that shows many entries with a small pool of loop items, each moved from one
 * blank node to another as the content scrolls. The tests change the demo scene's data, step a
 * frame so that the list is built, then move the content and read which blank index each loop item
 * holds. Scrolling recycles items through the value-changed event of a frame, while a jump shifts
 * the pool at once. Listeners and counts must be set before the first step, as the build happens
 * there. Most numbers follow from nodes 100 units long.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "WidgetDemo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "widgets/CustomScrollView.h"
#include "widgets/LabelScrollItem.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Testing::WidgetDemo;
using TOOLS::CustomScrollView;
using TOOLS::ScrollType;

// What a test can vary in the list: its direction, how many blank nodes it has, how many loop
// items share them, and whether one head and one tail are added.
struct Shape {
    ScrollType type = ScrollType::up_down;
    int blanks = 100;
    int loops = 8;
    bool head = false;
    bool tail = false;
};

bool IsVertical(ScrollType t) {
    return t == ScrollType::down_up || t == ScrollType::up_down;
}

// The list demo with 100 x 100 nodes of the test templates and an unrestricted scroll view,
// so the content stays wherever the test puts it.
class List {
public:
    // The scene is changed as data before the components exist, so the list wakes up with these
    // settings. The lambda reads shape.type and not type_, because type_ is declared after demo_
    // and so is set later.
    explicit List(const Shape& shape)
        : demo_("ScrollListDemo.scene.json",
                [&](nlohmann::json& scene) {
                    auto& list = WidgetDemo::ComponentOf(scene, "TOOLS.CustomScrollView");
                    list["scrollType"] =
                        Engine::EnumNames<ScrollType>::names[static_cast<int>(shape.type)];
                    list["blankItem"] = {{"template", "test/Blank"}};
                    list["totalBlankItemCount"] = shape.blanks;
                    list["loopItemPrefabs"] = nlohmann::json::array();
                    for (int i = 0; i < shape.loops; ++i) {
                        list["loopItemPrefabs"].push_back({{"template", "test/Item"}});
                    }
                    list["headItemPrefabs"] = nlohmann::json::array();
                    if (shape.head) {
                        list["headItemPrefabs"].push_back({{"template", "test/Head"}});
                    }
                    list["tailItemPrefabs"] = nlohmann::json::array();
                    if (shape.tail) {
                        list["tailItemPrefabs"].push_back({{"template", "test/Tail"}});
                    }
                    // Loop items add nothing, since they sit inside blank nodes. A list of 100
                    // blanks with head and tail is 10000 + 200 + 150 = 10350 long.
                    const int length =
                        shape.blanks * 100 + (shape.head ? 200 : 0) + (shape.tail ? 150 : 0);
                    auto& content = WidgetDemo::ComponentOf(WidgetDemo::NodeOf(scene, "Content"),
                                                            "Engine.RectTransform");
                    content["sizeDelta"] = IsVertical(shape.type) ? nlohmann::json{0, length}
                                                                  : nlohmann::json{length, 0};
                    WidgetDemo::ComponentOf(scene, "Engine.ScrollRect")["movementType"] =
                        "Unrestricted";
                }),
          type_(shape.type) {
        // The objects can be looked up here because demo_ is already constructed when the body
        // runs.
        auto view = GameObject::Find("ScrollView");
        list = view->GetComponent<CustomScrollView>();
        scroll = view->GetComponent<Engine::ScrollRect>();
        content = scroll->content;
    }

    WidgetDemo& demo() { return demo_; }
    // Puts the content at P along the list's axis and lets the frame raise value-changed.
    void SetP(float p) {
        Engine::Vector2 at = content->anchoredPosition();
        (IsVertical(type_) ? at.y : at.x) = p;
        content->SetAnchoredPosition(at);
        demo_.rt().Step();
    }
    float P() const {
        const Engine::Vector2 at = content->anchoredPosition();
        return IsVertical(type_) ? at.y : at.x;
    }
    // The blank index of each loop item, in the order of the items and not of the list: after one
    // move it reads 8, 1, 2 and so on.
    std::vector<int> Pool() const { return list->LoopIndexes(); }
    // Range(92, 8) gives 92 to 99.
    static std::vector<int> Range(int from, int count) {
        std::vector<int> out(static_cast<std::size_t>(count));
        std::iota(out.begin(), out.end(), from);
        return out;
    }
    // For checks on which stretch of the list is covered, whichever item covers which index.
    static std::vector<int> Sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    Handle<CustomScrollView> list;
    Handle<Engine::ScrollRect> scroll;
    Handle<Engine::RectTransform> content;

private:
    WidgetDemo demo_;
    ScrollType type_;
};

TEST(CustomScrollView, TheFirstLoopItemGoesToTheFarEndHalfAPoolPastItAndComesBack) {
    for (ScrollType type : {ScrollType::up_down, ScrollType::down_up, ScrollType::left_right,
                            ScrollType::right_left}) {
        const std::string what = Engine::EnumNames<ScrollType>::names[static_cast<int>(type)];
        List l({type, 100, 8});
        // The list is built in this first frame; before it there is no pool to read.
        l.demo().rt().Step();
        ASSERT_EQ(l.Pool(), List::Range(0, 8)) << what;
        EXPECT_EQ(l.scroll->vertical, IsVertical(type)) << what;
        EXPECT_EQ(l.scroll->horizontal, !IsVertical(type)) << what;
        // Each loop item sits in the blank node of its index.
        for (const auto& [item, index] : l.list->LoopItems()) {
            EXPECT_EQ(item->transform().parentRaw(),
                      &l.list->BlankItems()[static_cast<std::size_t>(index)]->transform())
                << what;
        }
        // The sign of the content's position when scrolling from the list's start towards its end.
        // Y grows upwards, so a top-down list moves its content up, and a list from the left moves
        // it left.
        const float forward =
            type == ScrollType::down_up || type == ScrollType::left_right ? -1.0f : 1.0f;
        // The build has already logged refreshes; clearing them leaves those caused by the moves
        // below.
        Testing::CountingScrollItem::Log().clear();
        l.SetP(forward * 400.0f);
        // The threshold is half the pool, 8 / 2 * 100 = 400, and must be passed, not just reached.
        EXPECT_EQ(l.Pool(), List::Range(0, 8)) << what << ": exactly at the threshold";
        l.SetP(forward * 401.0f);
        std::vector<int> moved = List::Range(0, 8);
        moved[0] = 8;
        EXPECT_EQ(l.Pool(), moved) << what;
        // The moved item alone is refreshed, and it keeps its name loop_0 while it takes index 8.
        EXPECT_EQ(Testing::CountingScrollItem::Log(), (std::vector<std::string>{"loop_0:8"}))
            << what;
        EXPECT_EQ(l.list->LoopItems()[0].first->transform().parentRaw(),
                  &l.list->BlankItems()[8]->transform())
            << what;
        // The item must lie exactly on its new blank node, with no offset left from the old place.
        EXPECT_EQ(l.list->LoopItems()[0].first->transform().localPosition(),
                  (Engine::Vector3{0, 0, 0}))
            << what;
        // One step below 400 undoes the move, so index 8 goes back to 0 and the pool is in its
        // first order again.
        l.SetP(forward * 399.0f);
        EXPECT_EQ(l.Pool(), List::Range(0, 8)) << what << ": back below 100 * (8 - 4)";
    }
}

TEST(CustomScrollView, AtTheEndsTheListStopsRecyclingAndEqualCountsNeverRecycle) {
    {
        List l({ScrollType::up_down, 100, 8});
        l.demo().rt().Step();
        // The jump goes to 9700, which would shift the pool by 97 nodes. Eight items on 100 nodes
        // can start at 92 at the latest, so the shift stops there.
        l.list->JumpToPercentage(0.97f);
        EXPECT_EQ(l.P(), 0.97f * 10000.0f);
        EXPECT_EQ(List::Sorted(l.Pool()), List::Range(92, 8));
        for (float p : {9750.0f, 9800.0f, 9990.0f}) {
            l.SetP(p);
            EXPECT_EQ(List::Sorted(l.Pool()), List::Range(92, 8)) << p;
        }
    }
    // With as many blanks as loop items every node is filled already, so there is no free node to
    // move an item to, however far the content goes.
    List same({ScrollType::up_down, 8, 8});
    same.demo().rt().Step();
    for (float p : {401.0f, 2000.0f, 10.0f}) {
        same.SetP(p);
        EXPECT_EQ(same.Pool(), List::Range(0, 8)) << p;
    }
}

TEST(CustomScrollView, FewerBlanksThanLoopsBuildNothing) {
    Testing::LogCapture log;
    List l({ScrollType::up_down, 5, 8});
    int over = 0;
    l.list->initOverEvent.AddListener([&](Handle<CustomScrollView>) { ++over; });
    // Three frames, because the init-over event comes a frame after a build; a single step would
    // not show that it stays away.
    l.demo().rt().Step(3);
    // The warning says that there are fewer blank nodes than loop nodes, here 5 against 8.
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "自定义列表: 列表空白节点总数 < 循环节点数!"));
    EXPECT_EQ(l.list->GetBlankItemsCount(), 0);
    EXPECT_EQ(l.content->transform().childCount(), 0);
    EXPECT_EQ(over, 0);
}

TEST(CustomScrollView, TheInitEventsComeBeforeTheBuildAndOneFrameAfterIt) {
    List l({ScrollType::up_down, 100, 8});
    // -1 tells a listener that was not called from one that saw 0 nodes.
    int initSeen = -1;
    int over = 0;
    // This listener runs before any node is made, so it sees a count of 0 and can still change the
    // total. The last value set, 50, is the one built, in place of the scene's 100.
    l.list->initEvent.AddListener([&](Handle<CustomScrollView> list) {
        initSeen = list->GetBlankItemsCount();
        list->SetTotalItemCount(0);
        list->SetTotalItemCount(50);
    });
    l.list->initOverEvent.AddListener([&](Handle<CustomScrollView>) { ++over; });
    l.demo().rt().Step();
    EXPECT_EQ(initSeen, 0);
    EXPECT_EQ(l.list->GetBlankItemsCount(), 50);
    // The nodes exist at the end of this frame, but the init-over event waits for the next one and
    // is then raised once.
    EXPECT_EQ(over, 0);
    l.demo().rt().Step();
    EXPECT_EQ(over, 1);
    l.demo().rt().Step(3);
    EXPECT_EQ(over, 1);
    // After the build the count no longer changes anything.
    l.list->SetTotalItemCount(80);
    EXPECT_EQ(l.list->GetBlankItemsCount(), 50);
}

TEST(CustomScrollView, EveryLoopItemIsRefreshedTwiceDuringTheBuildAndHeadsNever) {
    List l({ScrollType::up_down, 100, 3, true, true});
    l.demo().rt().Step();
    // The order shows two full passes over the pool, not two refreshes in a row for each item. The
    // head and the tail are in the list but leave no line in the log.
    EXPECT_EQ(Testing::CountingScrollItem::Log(),
              (std::vector<std::string>{"loop_0:0", "loop_1:1", "loop_2:2", "loop_0:0", "loop_1:1",
                                        "loop_2:2"}));
}

TEST(CustomScrollView, NodesAreNumberedHeadsBlanksTailsAndReversedForBottomAndRightLists) {
    for (ScrollType type : {ScrollType::up_down, ScrollType::down_up, ScrollType::left_right,
                            ScrollType::right_left}) {
        const std::string what = Engine::EnumNames<ScrollType>::names[static_cast<int>(type)];
        List l({type, 10, 3, true, true});
        l.demo().rt().Step();
        EXPECT_EQ(l.list->GetHeadItemsCount(), 1);
        EXPECT_EQ(l.list->GetBlankItemsCount(), 10);
        EXPECT_EQ(l.list->GetTailItemsCount(), 1);
        // Node numbers run through heads, blanks and tails: 0 is the head, 1 to 10 are the blanks
        // named "0" to "9", 11 is the tail. Number 12 is past the end and gives an empty handle.
        EXPECT_EQ(l.list->GetItem(0)->name(), "head_0") << what;
        EXPECT_EQ(l.list->GetItem(1)->name(), "0") << what;
        EXPECT_EQ(l.list->GetItem(10)->name(), "9") << what;
        EXPECT_EQ(l.list->GetItem(11)->name(), "tail_0") << what;
        EXPECT_FALSE(l.list->GetItem(12)) << what;
        const bool reversed = type == ScrollType::down_up || type == ScrollType::right_left;
        const Engine::Transform& content = l.content->transform();
        // In the two reversed directions the head is the content's last child, yet GetItem(0)
        // still returns it. Node numbers follow the list's direction and not the child order.
        EXPECT_EQ(content.GetChildRaw(reversed ? content.childCount() - 1 : 0)->name(), "head_0")
            << what;
        // The layout puts the head at the list's start: on top, at the bottom, left or right.
        const Engine::Vector3 head = l.list->GetItem(0)->transform().position();
        const Engine::Vector3 first = l.list->GetItem(1)->transform().position();
        switch (type) {
            case ScrollType::up_down:
                EXPECT_GT(head.y, first.y) << what;
                break;
            case ScrollType::down_up:
                EXPECT_LT(head.y, first.y) << what;
                break;
            case ScrollType::left_right:
                EXPECT_LT(head.x, first.x) << what;
                break;
            case ScrollType::right_left:
                EXPECT_GT(head.x, first.x) << what;
                break;
        }
    }
}

TEST(CustomScrollView, JumpsClampTheirFractionAndShiftThePoolByTheDistance) {
    {
        List l({ScrollType::up_down, 100, 8});
        l.demo().rt().Step();
        // Fractions below 0 count as 0 and those above 1 as 1, so 1.7 ends at the full length of
        // 10000.
        l.list->JumpToPercentage(-0.2f);
        EXPECT_EQ(l.P(), 0.0f);
        EXPECT_EQ(l.Pool(), List::Range(0, 8));
        l.list->JumpToPercentage(1.7f);
        EXPECT_EQ(l.P(), 10000.0f);
        EXPECT_EQ(List::Sorted(l.Pool()), List::Range(92, 8));
    }
    {
        // No time: a jump, the pool shifted by half the list at once.
        List l({ScrollType::up_down, 100, 8});
        l.demo().rt().Step();
        l.list->ScrollToPercentage(0.5f, 0.0f);
        EXPECT_EQ(l.P(), 5000.0f);
        // The shift is 5000 / 100 = 50 nodes, so the pool begins with the node at the content's
        // new position.
        EXPECT_EQ(List::Sorted(l.Pool()), List::Range(50, 8));
    }
    {
        // With time: an animation; the pool follows one move per value-changed event.
        List l({ScrollType::up_down, 100, 8});
        l.demo().rt().Step();
        l.list->ScrollToPercentage(0.5f, 0.3f);
        // The call only starts the animation; the content first moves in a later frame.
        EXPECT_EQ(l.P(), 0.0f);
        // A little longer than the 0.3 seconds of the animation, so that it has ended.
        l.demo().rt().StepSeconds(0.35);
        EXPECT_NEAR(l.P(), 5000.0f, 1e-2f);
        const std::vector<int> pool = List::Sorted(l.Pool());
        // The pool moved, but it lags far behind the 50 that a jump gives. Its indexes must still
        // be eight in a row, without gaps or doubles.
        EXPECT_GT(pool.front(), 0);
        EXPECT_LE(pool.front(), 18) << "at most one move in each of the animation's frames";
        EXPECT_EQ(pool, List::Range(pool.front(), 8));
    }
}

TEST(CustomScrollView, JumpsToNodesPutThemAtTheViewsStartWithTheSideOffsetClamped) {
    List l({ScrollType::up_down, 100, 8, true, true});
    l.demo().rt().Step();
    // The content's full length, 10350, which is also where the tail ends.
    const float total = 200 + 10000 + 150;
    // Blank 10 (node 11) starts 200 + 1000 below the content's top.
    l.list->JumpToIndex(11, 0.0f);
    // Node 0 is the head and nodes 1 to 10 are blanks 0 to 9, all of them before node 11. The side
    // offset is a share of the node's own length: 0.5 of 100 adds 50 and gives 1250.
    EXPECT_NEAR(l.P(), 1200.0f, 1e-2f);
    l.list->JumpToIndex(11, 0.5f);
    EXPECT_NEAR(l.P(), 1250.0f, 1e-2f);
    // The tail (node 101): a side offset of 2 counts as 1.
    l.list->JumpToIndex(101, 1.0f);
    const float atOne = l.P();
    // The tail starts at 10200, and the offset 1 adds its full 150.
    EXPECT_NEAR(atOne, total, 1e-1f);
    // Going back to the start first makes sure that the next jump really moves the content, rather
    // than finding it already in place.
    l.list->JumpToIndex(0, 0.0f);
    l.list->JumpToIndex(101, 2.0f);
    EXPECT_EQ(l.P(), atOne);
    l.list->JumpToIndex(500, 0.0f);
    EXPECT_EQ(l.P(), atOne) << "no such node: nothing happens";
}

TEST(CustomScrollView, TheDemoListRecyclesItsLabelledItemsUnderADrag) {
    WidgetDemo demo("ScrollListDemo.scene.json");
    auto view = GameObject::Find("ScrollView");
    auto list = view->GetComponent<CustomScrollView>();
    auto scroll = view->GetComponent<Engine::ScrollRect>();
    demo.rt().Step();
    EXPECT_EQ(list->GetBlankItemsCount(), 100);
    ASSERT_EQ(list->LoopItems().size(), 12u);
    // The names refer to the list's own entry and are not copies, so firstIndex shows the new
    // index after the drags without being fetched again.
    const auto& [first, firstIndex] = list->LoopItems()[0];
    EXPECT_EQ(firstIndex, 0);
    // Labels count from 1 and indexes from 0.
    EXPECT_EQ(first->gameObject().GetComponentInChildren<Engine::Text>()->text(), "Item 1");

    // Two drags up through the view (which spans y 390 to 890), 700 pixels each in 20-pixel
    // steps; without inertia the content rests where each drag lets it go.
    scroll->inertia = false;
    for (int drag = 0; drag < 2; ++drag) {
        demo.Down(360, 400);
        // The finger leaves the view at 890 and the drag still goes on to 1100, because it began
        // inside.
        for (int y = 420; y <= 1100; y += 20) {
            demo.Move(360, static_cast<float>(y));
        }
        demo.Up(360, 1100);
    }
    // The content follows each finger from the drag threshold on (680 pixels a drag); items 0
    // to 5 passed the threshold at 200 + 100 * (index + 6) and went to the end.
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 1360.0f, 0.5f);
    // Two drags of 680 make 1360. Item 5 moves past 200 + 100 * 11 = 1300, item 6 would need 1400,
    // so six items have moved and the pool covers 6 to 17.
    EXPECT_EQ(List::Sorted(list->LoopIndexes()), List::Range(6, 12));
    EXPECT_EQ(firstIndex, 12);
    EXPECT_EQ(first->gameObject().GetComponent<TOOLS::LabelScrollItem>()->shownIndex(), 12);
    EXPECT_EQ(first->gameObject().GetComponentInChildren<Engine::Text>()->text(), "Item 13");
}

}  // namespace
