/*
 * Lays out a list once, then moves a small pool of item objects along its blank nodes as the
 * content scrolls. Start turns the scroll view to the chosen direction before CreateItems makes
 * heads, blanks with the pool, and tails, summing the lengths that later position arithmetic uses.
 * Scroll events then reach OnValueChanged, which shifts the pool by one node, while a jump places
 * the content directly and shifts the pool by an estimated number of nodes. Both go through
 * SetItem, which keeps parent node, recorded index and shown data in step. They share lastPos:
 * events write it, and a jump reads it as its starting place.
 */
#include "widgets/CustomScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/adaptation/RectTransformExtend.h"
#include "widgets/CustomScrollItem.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(CustomScrollView)

using Engine::Handle;
using Engine::RectTransform;

// The strings are the names these members are registered under, separate from the C++ names.
// Nothing in the class subscribes OnValueChanged to the scroll view, so that connection has to be
// made from outside for the pool to follow scrolling.
void CustomScrollView::Reflect(Engine::TypeBuilder<CustomScrollView>& t) {
    t.Field("scrollType", &CustomScrollView::scrollType)
        .Field("scrollRect", &CustomScrollView::scrollRect)
        .Field("blankItem", &CustomScrollView::blankItem)
        .Field("totalBlankItemCount", &CustomScrollView::totalBlankItemCount)
        .Field("initEvent", &CustomScrollView::initEvent)
        .Field("initOverEvent", &CustomScrollView::initOverEvent)
        .Field("headItemPrefabs", &CustomScrollView::headItemPrefabs)
        .Field("loopItemPrefabs", &CustomScrollView::loopItemPrefabs)
        .Field("tailItemPrefabs", &CustomScrollView::tailItemPrefabs)
        .Operation("SetTotalItemCount", &CustomScrollView::SetTotalItemCount)
        .Operation("JumpToPercentage", &CustomScrollView::JumpToPercentage)
        .Operation("ScrollToPercentage", &CustomScrollView::ScrollToPercentage)
        .Operation("JumpToIndex", &CustomScrollView::JumpToIndex)
        .Operation("ScrollToIndex", &CustomScrollView::ScrollToIndex)
        .Operation("OnValueChanged", &CustomScrollView::OnValueChanged);
}

void CustomScrollView::SetTotalItemCount(int count) {
    if (count > 0) {
        totalBlankItemCount = count;
    }
}

// Takes the creation number, not the data index: with 2 heads, data item 0 is node 2. An unknown
// number gives a null handle, as does any number before the build.
Handle<RectTransform> CustomScrollView::GetItem(int index) const {
    const auto it = itemIndexes.find(index);
    return it == itemIndexes.end() ? Handle<RectTransform>() : it->second;
}

bool CustomScrollView::Vertical() const {
    return scrollType == ScrollType::down_up || scrollType == ScrollType::up_down;
}

bool CustomScrollView::Horizontal() const {
    return !Vertical();
}

float CustomScrollView::AxisSize(const Engine::Rect& r) const {
    return Vertical() ? r.height : r.width;
}

void CustomScrollView::Start() {
    initEvent.Invoke(Handle<CustomScrollView>(this));
    // Checked after initEvent, whose listeners may still change the count. CreateBlankAndLoop puts
    // loop item i into blank node i, so with fewer blanks than loop items it would index past the
    // end of blankItems.
    if (totalBlankItemCount < static_cast<int>(loopItemPrefabs.size())) {
        Engine::Log::Warning("自定义列表: 列表空白节点总数 < 循环节点数!");
        return;
    }
    // On an early return scrollContentRt stays null, and OnValueChanged, Jump and Scroll do
    // nothing without it.
    if (!scrollRect || !scrollRect->content || !blankItem) {
        Engine::Log::Error("The list on '" + name() +
                           "' needs its scroll view with a content and a blank item template");
        return;
    }
    scrollContentRt = scrollRect->content;
    RefreshByScrollType();
    CreateItems();
}

void CustomScrollView::RefreshByScrollType() {
    using Anchors = RectTransformExtend::AnchorsType;
    using Pivot = RectTransformExtend::PivotType;
    // The starting values are those of down_up, so its case is empty. Pivot and anchors sit on the
    // edge where the list begins: scrolling forward then moves the content from 0 towards negative
    // positions for down_up and left_right, positive for the other two.
    Pivot pivot = Pivot::center_bottom;
    Anchors anchors = Anchors::stretch_bottom;
    Engine::TextAnchor alignment = Engine::TextAnchor::LowerCenter;
    switch (scrollType) {
        case ScrollType::down_up:
            break;
        case ScrollType::up_down:
            pivot = Pivot::center_top;
            anchors = Anchors::stretch_top;
            alignment = Engine::TextAnchor::UpperCenter;
            break;
        case ScrollType::left_right:
            pivot = Pivot::left_center;
            anchors = Anchors::left_stretch;
            alignment = Engine::TextAnchor::MiddleLeft;
            break;
        case ScrollType::right_left:
            pivot = Pivot::right_center;
            anchors = Anchors::right_stretch;
            alignment = Engine::TextAnchor::MiddleRight;
            break;
    }
    // Exactly one axis is on. The scrolling and jumping code reads these flags to choose between x
    // and y.
    scrollRect->vertical = Vertical();
    scrollRect->horizontal = Horizontal();
    RectTransform& content = *scrollContentRt;
    RectTransformExtend::SetPivot(content, pivot);
    if (const Handle<RectTransform> own = scrollRect->GetComponent<RectTransform>()) {
        RectTransformExtend::SetPivot(*own, pivot);
    }
    RectTransformExtend::SetAnchors(content, anchors);
    Engine::GameObject& holder = content.gameObject();
    Handle<Engine::LayoutGroup> group;
    if (Vertical()) {
        group = holder.GetComponent<Engine::VerticalLayoutGroup>();
        if (!group) {
            group = holder.AddComponent<Engine::VerticalLayoutGroup>();
        }
    } else {
        group = holder.GetComponent<Engine::HorizontalLayoutGroup>();
        if (!group) {
            group = holder.AddComponent<Engine::HorizontalLayoutGroup>();
        }
    }
    // The group places its children and never sizes them.
    group->childAlignment = alignment;
    group->SetLayout();
    // Comes after the pivot and anchors are set, since they decide which place position 0 means.
    RectTransformExtend::SetAnchoredPosition(content, 0.0f, 0.0f);
}

// Returns a null handle when the template is missing or cannot be instantiated, and callers skip
// the item or stop. Otherwise the handle is usable, because a root without a RectTransform is
// given one.
Handle<RectTransform> CustomScrollView::AddItem(const std::shared_ptr<Engine::Template>& prefab,
                                                RectTransform& parent, const std::string& name) {
    if (!prefab) {
        Engine::Log::Error("The list on '" + this->name() + "' has a missing item template");
        return {};
    }
    const Handle<Engine::GameObject> instance = Engine::GameObject::Instantiate(prefab);
    if (!instance) {
        return {};
    }
    instance->SetName(name);
    // Local placement kept: the layout puts nodes in their places at once, so an item keeps
    // its template's place within its node rather than the world place it was made at.
    instance->transform().SetParent(&parent.transform(), false);
    instance->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Puts the item on the world plane z = 0, whatever depth its template or parent gave it. This
    // has to follow SetParent, which changes the world position.
    Engine::Vector3 world = instance->transform().position();
    world.z = 0.0f;
    instance->transform().SetPosition(world);
    instance->SetActive(true);
    Handle<RectTransform> rt = instance->GetComponent<RectTransform>();
    if (!rt) {
        Engine::Log::Error("The list item template " + prefab->name() +
                           " has no layout rectangle on its root");
        rt = instance->AddComponent<RectTransform>();
    }
    return rt;
}

void CustomScrollView::CreateFixedItems(
    const std::vector<std::shared_ptr<Engine::Template>>& prefabs, const std::string& prefix,
    float& totalSize) {
    // A template that fails is skipped but still uses up its name: if the second of three heads is
    // missing, the nodes are head_0 and head_2, while their creation numbers are 0 and 1.
    for (std::size_t i = 0; i < prefabs.size(); ++i) {
        const Handle<RectTransform> rt =
            AddItem(prefabs[i], *scrollContentRt, prefix + std::to_string(i));
        if (rt) {
            totalSize += AxisSize(rt->rect());
            allItem.push_back(rt);
        }
    }
}

void CustomScrollView::CreateHead() {
    CreateFixedItems(headItemPrefabs, "head_", headTotalWH);
}

void CustomScrollView::CreateBlankAndLoop() {
    // Needs CreateHead to have run. With heads of 50 in total and ten blanks of 100, the sum ends
    // at 1050, the far edge of the stretch in which OnValueChanged recycles.
    headAndBlankTotalWH = headTotalWH;
    for (int i = 0; i < totalBlankItemCount; ++i) {
        const Handle<RectTransform> rt = AddItem(blankItem, *scrollContentRt, std::to_string(i));
        if (!rt) {
            return;
        }
        // The first blank's size serves as the step for all of them, which holds because they
        // share one template.
        if (i == 0) {
            blankItemRect = rt->rect();
        }
        blankItems.push_back(rt);
        allItem.push_back(rt);
        headAndBlankTotalWH += AxisSize(rt->rect());
    }
    for (std::size_t i = 0; i < loopItemPrefabs.size(); ++i) {
        const Handle<RectTransform> rt =
            AddItem(loopItemPrefabs[i], *blankItems[i], "loop_" + std::to_string(i));
        if (!rt) {
            continue;
        }
        loopItems.emplace_back(rt, static_cast<int>(i));
        // May be null: an item without this component still moves with the pool but is not told
        // its index.
        const Handle<CustomScrollItem> item = rt->GetComponent<CustomScrollItem>();
        refreshItems.emplace_back(rt, item);
        if (item) {
            item->RefreshItem(static_cast<int>(i));
        }
    }
}

void CustomScrollView::CreateTail() {
    CreateFixedItems(tailItemPrefabs, "tail_", tailTotalWH);
}

// Expects a fresh list: the blank nodes, the pool and the length sums are added to, not reset.
// Heads, blanks and tails must be made in this order, since it sets the creation numbers.
void CustomScrollView::CreateItems() {
    allItem.clear();
    itemIndexes.clear();
    CreateHead();
    CreateBlankAndLoop();
    CreateTail();
    if (scrollType == ScrollType::right_left || scrollType == ScrollType::down_up) {
        // The layout group stacks top to bottom or left to right: reversed, the head lands at
        // the bottom or at the right.
        const int n = static_cast<int>(allItem.size());
        // Moving each node in turn to its mirrored place reverses the row: A B C becomes B C A,
        // then C B A, and the last step leaves it so.
        for (int k = 0; k < n; ++k) {
            allItem[static_cast<std::size_t>(k)]->transform().SetSiblingIndex(n - 1 - k);
        }
    }
    // Numbered by creation, not by sibling place, so the reversal above does not change what
    // GetItem returns.
    for (std::size_t k = 0; k < allItem.size(); ++k) {
        itemIndexes[static_cast<int>(k)] = allItem[k];
    }
    allItem.clear();
    // A second refresh after the one at creation, now that the tails exist, the order is final and
    // GetItem can find the nodes.
    for (const auto& [rt, item] : refreshItems) {
        if (item) {
            item->RefreshItem(LoopIndexOf(rt));
        }
    }
    // The normalized scroll position at the start of the list, so that the first event is compared
    // with the right end.
    switch (scrollType) {
        case ScrollType::down_up:
            lastPos = {0.5f, 0.0f};
            break;
        case ScrollType::up_down:
            lastPos = {0.5f, 1.0f};
            break;
        case ScrollType::left_right:
            lastPos = {0.0f, 0.5f};
            break;
        case ScrollType::right_left:
            lastPos = {1.0f, 0.5f};
            break;
    }
    // Decided once, here: a listener added later does not start the coroutine, though one added
    // during the frame's wait is in place when the event is invoked.
    if (!initOverEvent.persistentCalls().empty() || initOverEvent.listenerCount() > 0) {
        StartCoroutine(InvokeInitOverEvent());
    }
}

Engine::Routine CustomScrollView::InvokeInitOverEvent() {
    co_await Engine::WaitForNextFrame{};
    initOverEvent.Invoke(Handle<CustomScrollView>(this));
}

int CustomScrollView::LoopIndexOf(const Handle<RectTransform>& rt) const {
    for (const auto& [item, index] : loopItems) {
        if (item == rt) {
            return index;
        }
    }
    return -1;
}

void CustomScrollView::SetLoopIndex(const Handle<RectTransform>& rt, int index) {
    for (auto& [item, at] : loopItems) {
        if (item == rt) {
            at = index;
            return;
        }
    }
}

std::vector<int> CustomScrollView::LoopIndexes() const {
    std::vector<int> out;
    for (const auto& [item, index] : loopItems) {
        out.push_back(index);
    }
    return out;
}

// Gives 0 for an empty pool; OnValueChanged and JumpRefresh return before asking in that case.
int CustomScrollView::MinIndex() const {
    int best = loopItems.empty() ? 0 : loopItems.front().second;
    for (const auto& [item, index] : loopItems) {
        best = std::min(best, index);
    }
    return best;
}

int CustomScrollView::MaxIndex() const {
    int best = loopItems.empty() ? 0 : loopItems.front().second;
    for (const auto& [item, index] : loopItems) {
        best = std::max(best, index);
    }
    return best;
}

Handle<RectTransform> CustomScrollView::LoopItemAt(int index) const {
    for (const auto& [item, at] : loopItems) {
        if (at == index) {
            return item;
        }
    }
    return {};
}

Handle<CustomScrollItem> CustomScrollView::RefreshItemOf(const Handle<RectTransform>& rt) const {
    for (const auto& [item, component] : refreshItems) {
        if (item == rt) {
            return component;
        }
    }
    return {};
}

// Moves one loop item to another blank node. A null item or an index outside the blanks is
// ignored, so callers can pass the result of LoopItemAt unchecked.
void CustomScrollView::SetItem(const Handle<RectTransform>& rt, int newIndex) {
    if (!rt || newIndex < 0 || newIndex >= static_cast<int>(blankItems.size()) ||
        !blankItems[static_cast<std::size_t>(newIndex)]) {
        return;
    }
    // The world placement is kept on reparenting, then the position is replaced by the node's
    // origin; the other order would leave the item where it was on screen.
    rt->transform().SetParent(&blankItems[static_cast<std::size_t>(newIndex)]->transform(), true);
    rt->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Recorded before the refresh, so a RefreshItem override that asks the list for LoopIndexes
    // sees the new place.
    SetLoopIndex(rt, newIndex);
    if (const Handle<CustomScrollItem> item = RefreshItemOf(rt)) {
        item->RefreshItem(newIndex);
    }
}

void CustomScrollView::OnValueChanged(Engine::Vector2 pos) {
    const int n = totalBlankItemCount;
    const int l = static_cast<int>(loopItemPrefabs.size());
    // With as many loop items as blanks, each data item already has its own object and nothing
    // needs to move.
    if (n == l || loopItems.empty() || !scrollContentRt || !scrollRect) {
        return;
    }
    const bool vertical = scrollRect->vertical;
    if (!vertical && !scrollRect->horizontal) {
        lastPos = pos;
        return;
    }
    const float now = vertical ? pos.y : pos.x;
    const float before = vertical ? lastPos.y : lastPos.x;
    const Engine::Vector2 anchored = scrollContentRt->anchoredPosition();
    const float p = vertical ? anchored.y : anchored.x;
    const float s = AxisSize(blankItemRect);
    const float h = headTotalWH;
    const float hb = headAndBlankTotalWH;
    const float half = static_cast<float>(l) * 0.5f;
    // For these two directions the normalized position rises and the content position falls as the
    // list moves forward; for the others both signs are the other way round.
    const bool growsUp = scrollType == ScrollType::down_up || scrollType == ScrollType::left_right;
    if (now != before) {
        const bool forward = growsUp ? now > before : now < before;
        const int vmin = MinIndex();
        const int vmax = MaxIndex();
        // Recycles only while the content position lies within the blanks' stretch; over the heads
        // or past the last blank the pool stays as it is.
        if (growsUp && p >= -hb && p <= -h) {
            // With no heads, s = 100 and l = 4, a pool at 0 to 3 moves item 0 to node 4 once p is
            // below -200. The way back, with vmax = 4, triggers above -200: both limits are the
            // same point, so the pool does not flip back and forth around it.
            if (forward && vmin + l < n && p < -(h + s * (static_cast<float>(vmin) + half))) {
                SetItem(LoopItemAt(vmin), vmin + l);
            } else if (!forward && vmax - l >= 0 &&
                       p > -(h + s * (static_cast<float>(vmax) - half))) {
                SetItem(LoopItemAt(vmax), vmax - l);
            }
        } else if (!growsUp && p >= h && p <= hb) {
            if (forward && vmin + l < n && p > h + s * (static_cast<float>(vmin) + half)) {
                SetItem(LoopItemAt(vmin), vmin + l);
            } else if (!forward && vmax - l >= 0 && p < h + s * (static_cast<float>(vmax) - half)) {
                SetItem(LoopItemAt(vmax), vmax - l);
            }
        }
    }
    // Stored even when nothing moved, since the direction of the next event and the start of the
    // next jump depend on it.
    lastPos = pos;
}

void CustomScrollView::JumpToPercentage(float per) {
    Jump(std::clamp(per, 0.0f, 1.0f));
}

// A time of zero or less jumps at once instead of starting a tween.
void CustomScrollView::ScrollToPercentage(float per, float time) {
    per = std::clamp(per, 0.0f, 1.0f);
    if (time > 0.0f) {
        Scroll(per, time);
    } else {
        Jump(per);
    }
}

// Takes per as given; the percentage methods clamp it to 0 to 1 first. The content is moved before
// the pool, and lastPos still holds the place from before the jump.
void CustomScrollView::Jump(float per) {
    if (!scrollContentRt || !scrollRect) {
        return;
    }
    const float total = TotalLength();
    Engine::Vector2 anchored = scrollContentRt->anchoredPosition();
    const bool towardsNegative =
        scrollType == ScrollType::down_up || scrollType == ScrollType::left_right;
    const float target = (towardsNegative ? -total : total) * per;
    if (scrollRect->vertical) {
        anchored.y = target;
    } else if (scrollRect->horizontal) {
        anchored.x = target;
    }
    scrollContentRt->SetAnchoredPosition(anchored);
    // The fraction already scrolled, counted from the list's start. For up_down and right_left
    // lastPos begins at 1, so it is turned round: 1 becomes 0.
    float q = scrollRect->horizontal ? lastPos.x : lastPos.y;
    if (scrollType == ScrollType::up_down || scrollType == ScrollType::right_left) {
        q = 1.0f - q;
    }
    // While the heads are still passing, the pool stands at the first blanks, so the start counts
    // as no less than the heads' share: 105 of 1050 gives 0.1. An empty length skips the division.
    const float base = total > 0.0f ? std::max(q, headTotalWH / total) : q;
    // From 0.25 to 0.75 with 20 blanks gives 10 steps forward. Flooring rounds a backward move
    // away from zero: -1.25 becomes -2.
    JumpRefresh(
        static_cast<int>(std::floor((per - base) * static_cast<float>(totalBlankItemCount))));
}

// Shifts the pool one node per step, forward for positive offsets and backward for negative ones.
// At either end the remaining steps do nothing: 4 items over 6 blanks, asked for 5 steps from the
// start, stop at nodes 2 to 5.
void CustomScrollView::JumpRefresh(int offsetv) {
    const int n = totalBlankItemCount;
    const int l = static_cast<int>(loopItems.size());
    if (l == 0) {
        return;
    }
    for (int step = 0; step < offsetv; ++step) {
        const int vmin = MinIndex();
        if (vmin + l < n) {
            SetItem(LoopItemAt(vmin), vmin + l);
        }
    }
    for (int step = 0; step < -offsetv; ++step) {
        const int vmax = MaxIndex();
        if (vmax - l >= 0) {
            SetItem(LoopItemAt(vmax), vmax - l);
        }
    }
}

// Only moves the content; the pool follows through the scroll events that arrive on the way.
void CustomScrollView::Scroll(float per, float time) {
    if (!scrollContentRt || !scrollRect) {
        return;
    }
    const float total = TotalLength();
    const bool towardsNegative =
        scrollType == ScrollType::down_up || scrollType == ScrollType::left_right;
    const float target = (towardsNegative ? -total : total) * per;
    Engine::Transform& content = scrollContentRt->transform();
    const Engine::Vector2 anchored = scrollContentRt->anchoredPosition();
    if (scrollRect->vertical) {
        // The tween works on the local position while target is an anchored one, so the difference
        // is added: anchored -100, target -500 and local -350 give an end at -750.
        Engine::Tween::LocalMoveY(content, content.localPosition().y + (target - anchored.y), time);
    } else if (scrollRect->horizontal) {
        Engine::Tween::LocalMoveX(content, content.localPosition().x + (target - anchored.x), time);
    }
}

std::optional<float> CustomScrollView::IndexPercentage(int index, float sideOffset) const {
    const Handle<RectTransform> node = GetItem(index);
    const float total = TotalLength();
    if (!node || !scrollRect || total <= 0.0f) {
        return std::nullopt;
    }
    // The node's distance from the content's pivot, which lies on the starting edge; its sign
    // depends on the direction, hence the absolute value below.
    const Engine::Vector3 local = node->transform().localPosition();
    const float a = scrollRect->horizontal ? local.x : local.y;
    const float w = scrollRect->horizontal ? node->rect().width : node->rect().height;
    const float o = std::clamp(sideOffset, 0.0f, 1.0f);
    // Half a node is taken off because the position is read as the node's middle. At 250, with
    // size 100 and a total of 1000, offsets 0, 0.5 and 1 give 0.2, 0.25 and 0.3.
    return std::fabs(a) / total + (o - 0.5f) * w / total;
}

// Does nothing for a number without a node. The fraction may fall outside 0 to 1 and is clamped by
// JumpToPercentage.
void CustomScrollView::JumpToIndex(int index, float sideOffset) {
    if (const std::optional<float> percentage = IndexPercentage(index, sideOffset)) {
        JumpToPercentage(*percentage);
    }
}

void CustomScrollView::ScrollToIndex(int index, float time, float sideOffset) {
    if (const std::optional<float> percentage = IndexPercentage(index, sideOffset)) {
        ScrollToPercentage(*percentage, time);
    }
}

}  // namespace TOOLS
