/*
 * Pages through content with a small ring of page objects: slots keep fixed rest positions, and
 * after a scroll the object at one end is put at the other. Start builds the pool; Update turns a
 * single touch into drag steps through Move and its release into Scroll, which starts the tweens,
 * renumbers the slots and leaves the reordering to the coroutine ScrollComplete. loopTrans,
 * originPoses and indexes are parallel by slot. A dir of 1 moves pages towards positive
 * coordinates and shows the previous page, -1 shows the next, 0 returns to rest. The scrolling
 * flag holds off touches, ScrollNext and ScrollLast until the coroutine ends.
 */
#include "widgets/SimpleFingerGestures.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/forms/NodeHelper.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(SimpleFingerGestures)

using Engine::Handle;
using Engine::Vector2;
using Engine::Vector3;

void SimpleFingerGestures::Reflect(Engine::TypeBuilder<SimpleFingerGestures>& t) {
    t.Field("horizontal", &SimpleFingerGestures::horizontal)
        .Field("itemCount", &SimpleFingerGestures::itemCount)
        .Field("maxItemCount", &SimpleFingerGestures::maxItemCount)
        .Field("spacing", &SimpleFingerGestures::spacing)
        .Field("scrollTime", &SimpleFingerGestures::scrollTime)
        .Field("checkDistance", &SimpleFingerGestures::checkDistance)
        .Field("contentPrefab", &SimpleFingerGestures::contentPrefab)
        .Field("refreshEvent", &SimpleFingerGestures::refreshEvent)
        .Operation("ScrollNext", &SimpleFingerGestures::ScrollNext)
        .Operation("ScrollLast", &SimpleFingerGestures::ScrollLast)
        .Operation("SetCurrentIndex", &SimpleFingerGestures::SetCurrentIndex)
        .Operation("SetMaxItemCount", &SimpleFingerGestures::SetMaxItemCount);
}

// Only stores the number and moves no page: CreateContents reads it when it numbers the slots. A
// negative index is ignored, and one past the end is pulled back by CheckValid.
void SimpleFingerGestures::SetCurrentIndex(int index) {
    if (index >= 0) {
        currentIndex = index;
    }
}

void SimpleFingerGestures::SetMaxItemCount(int num) {
    if (num >= 0) {
        maxItemCount = num;
    }
}

void SimpleFingerGestures::RegisterLimitCondition(const std::string& tag,
                                                  std::function<bool()> con) {
    // Update calls the conditions without testing them, and calling an empty std::function throws,
    // so an empty one is kept out here.
    if (tag.empty() || !con) {
        return;
    }
    for (auto& [existing, condition] : limitCondition) {
        if (existing == tag) {
            condition = std::move(con);
            return;
        }
    }
    limitCondition.emplace_back(tag, std::move(con));
}

void SimpleFingerGestures::UnRegisterLimitCondition(const std::string& tag) {
    std::erase_if(limitCondition, [&](const auto& entry) { return entry.first == tag; });
}

// The next page lies on the positive side, so the pages move by -1. On the last page or during a
// running scroll the request is dropped, not queued.
void SimpleFingerGestures::ScrollNext() {
    if (currentIndex < maxItemCount - 1 && !scrolling) {
        Scroll(-1, scrollTime);
    }
}

void SimpleFingerGestures::ScrollLast() {
    if (currentIndex > 0 && !scrolling) {
        Scroll(1, scrollTime);
    }
}

// Brings the counts into the state the slot arithmetic needs. With itemCount 4 and maxItemCount 3,
// maxItemCount becomes 4 and itemCount then 5, so the pool may hold more objects than there are
// pages; SetTransActive hides the surplus.
void SimpleFingerGestures::CheckValid() {
    if (maxItemCount < itemCount) {
        maxItemCount = itemCount;
    }
    // An odd pool has a true middle slot, which rests at the view's centre and shows currentIndex.
    if (itemCount % 2 == 0) {
        ++itemCount;
    }
    if (currentIndex >= maxItemCount) {
        currentIndex = maxItemCount - 1;
    }
}

void SimpleFingerGestures::Start() {
    CreateContents();
}

void SimpleFingerGestures::CreateContents() {
    CheckValid();
    loopTrans.clear();
    originPoses.clear();
    indexes.clear();
    if (!contentPrefab) {
        Engine::Log::Error("The pager on '" + name() + "' has no page template");
        return;
    }
    // With five slots the centre is 2, so a currentIndex of 0 numbers the slots -2, -1, 0, 1, 2.
    const int centre = (itemCount - 1) / 2;
    for (int i = 0; i < itemCount; ++i) {
        const Handle<Engine::GameObject> page = Engine::GameObject::Instantiate(contentPrefab);
        if (!page) {
            return;
        }
        Handle<Engine::RectTransform> rt = page->GetComponent<Engine::RectTransform>();
        if (!rt) {
            rt = page->AddComponent<Engine::RectTransform>();
        }
        NodeHelper::AddChildNodeToParentNode(transform(), rt->transform());
        // The first page sets the spacing for the whole pool, and this must come before RestOf,
        // which multiplies by eachDistance.
        if (i == 0) {
            eachDistance = DistanceOf(*rt);
        }
        const Vector3 rest = RestOf(i);
        rt->transform().SetLocalPosition(rest);
        loopTrans.push_back(rt);
        originPoses.push_back(rest);
        const int p = i + currentIndex - centre;
        indexes.push_back(p);
        // Handlers are also called for slots whose number is outside the pages, such as -2, so
        // they must accept numbers below 0 and from maxItemCount up.
        refreshEvent.Invoke(page, p, true);
    }
    SetTransActive();
}

float SimpleFingerGestures::DistanceOf(const Engine::RectTransform& page) const {
    return (horizontal ? page.rect().width : page.rect().height) + spacing;
}

// Spreads the slots evenly about zero: five slots 100 apart rest at -200, -100, 0, 100 and 200 on
// the paging axis.
Vector3 SimpleFingerGestures::RestOf(int slot) const {
    const float a =
        eachDistance * (static_cast<float>(slot) - static_cast<float>(itemCount - 1) * 0.5f);
    return horizontal ? Vector3(a, 0.0f, 0.0f) : Vector3(0.0f, a, 0.0f);
}

void SimpleFingerGestures::Relayout() {
    // The page in the middle is the one shown, which has followed the screen; hidden ones
    // follow it when they are shown.
    const std::size_t middle = loopTrans.size() / 2;
    if (loopTrans.empty() || !loopTrans[middle]) {
        return;
    }
    eachDistance = DistanceOf(*loopTrans[middle]);
    for (std::size_t k = 0; k < loopTrans.size() && k < originPoses.size(); ++k) {
        originPoses[k] = RestOf(static_cast<int>(k));
        if (loopTrans[k]) {
            loopTrans[k]->transform().SetLocalPosition(originPoses[k]);
        }
    }
    // The pages have just been put back at rest, so drag travel counted before the new layout no
    // longer applies.
    moveDis = 0.0f;
}

void SimpleFingerGestures::Update() {
    // A page that changed its size with the screen has laid itself out by now; a running
    // scroll ends first.
    if (relayout_ && !scrolling) {
        // Handled ahead of the limit conditions, so a new layout is not held back while touches
        // are blocked.
        relayout_ = false;
        Relayout();
    }
    if (!limitCondition.empty()) {
        // One condition that returns false lets the touches through. The empty list is excluded
        // above, since this loop would otherwise report a block with nothing registered.
        bool vetoed = true;
        for (const auto& [tag, condition] : limitCondition) {
            if (!condition()) {
                vetoed = false;
                break;
            }
        }
        if (vetoed) {
            return;
        }
    }
    // The mark on an ignored touch is lifted only when no finger is left; with two or more fingers
    // down it stays as it is.
    if (Engine::Input::touchCount() != 1) {
        if (Engine::Input::touchCount() == 0) {
            ignoringTouch_ = false;
        }
        return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (scrolling) {
        ignoringTouch_ = true;
        return;
    }
    // A new touch clears the mark even if no frame without fingers was seen between two touches.
    if (touch.phase == Engine::TouchPhase::Began) {
        ignoringTouch_ = false;
    }
    if (ignoringTouch_) {
        return;
    }
    switch (touch.phase) {
        case Engine::TouchPhase::Began:
            DoTouchStart(touch.position);
            break;
        case Engine::TouchPhase::Moved:
            DoTouchMoved(touch.position);
            break;
        case Engine::TouchPhase::Ended:
            DoTouchEnd(touch.position);
            break;
        case Engine::TouchPhase::Canceled:
            Scroll(0, scrollTime);
            moveDis = 0.0f;
            break;
        case Engine::TouchPhase::Stationary:
            break;
    }
}

SimpleGestureType SimpleFingerGestures::JudgeGesture(Vector3 start, Vector3 end) const {
    return AxisOf(end) < AxisOf(start) ? SimpleGestureType::swipe_negative
                                       : SimpleGestureType::swipe_positive;
}

// screenPos stays at the start of the touch to measure the dead zone, while lastPos advances with
// the drag.
void SimpleFingerGestures::DoTouchStart(Vector2 pos) {
    screenPos = pos;
    lastPos = {pos.x, pos.y, 0.0f};
}

void SimpleFingerGestures::DoTouchMoved(Vector2 pos) {
    // lastPos is left alone inside the dead zone, so the first step beyond it carries the whole
    // travel so far and the page catches up with the finger.
    if (Vector2::Distance(screenPos, pos) < checkDistance) {
        return;
    }
    const float d = horizontal ? pos.x - lastPos.x : pos.y - lastPos.y;
    Move(horizontal ? Vector3(d, 0.0f, 0.0f) : Vector3(0.0f, d, 0.0f));
    lastPos = {pos.x, pos.y, 0.0f};
}

void SimpleFingerGestures::Move(Vector3 offset) {
    const float s = AxisOf(offset);
    // The limit looks at the travel before this step and only in the step's own direction, so a
    // page dragged a full distance away can still be dragged back.
    if ((moveDis >= eachDistance && s > 0.0f) || (moveDis <= -eachDistance && s < 0.0f)) {
        return;
    }
    for (const Handle<Engine::RectTransform>& page : loopTrans) {
        if (page) {
            page->transform().SetLocalPosition(page->transform().localPosition() + offset);
        }
    }
    moveDis += s;
}

void SimpleFingerGestures::DoTouchEnd(Vector2 pos) {
    if (Vector2::Distance(screenPos, pos) < checkDistance) {
        return;
    }
    int dir = 0;
    // A drag must pass a third of the page distance to turn the page: at 300 apart, a travel of
    // 120 gives dir 1 and 80 gives 0. At the first or last page dir stays 0 and the pages spring
    // back.
    if (moveDis > eachDistance / 3.0f) {
        dir = currentIndex > 0 ? 1 : 0;
    } else if (moveDis < -(eachDistance / 3.0f)) {
        dir = currentIndex < maxItemCount - 1 ? -1 : 0;
    }
    Scroll(dir, scrollTime);
    moveDis = 0.0f;
}

void SimpleFingerGestures::DoTouchCancel() {
    Scroll(0, scrollTime);
    moveDis = 0.0f;
}

void SimpleFingerGestures::Scroll(int dir, float t) {
    scrolling = true;
    moves_.clear();
    for (std::size_t k = 0; k < loopTrans.size(); ++k) {
        if (!loopTrans[k]) {
            continue;
        }
        Engine::Transform& page = loopTrans[k]->transform();
        // Targets are counted from the rest positions and not from where the drag left the pages,
        // so a dragged page covers only the remaining way.
        const float to = AxisOf(originPoses[k]) + eachDistance * static_cast<float>(dir);
        moves_.emplace_back(horizontal ? Engine::Tween::LocalMoveX(page, to, t)
                                       : Engine::Tween::LocalMoveY(page, to, t),
                            to);
    }
    // The numbers change at the start of the scroll, while loopTrans keeps its old order until
    // ScrollComplete. Going on from page 2 of a five-slot pool turns 0..4 into 1..5 and
    // currentIndex into 3.
    currentIndex -= dir;
    for (int& page : indexes) {
        page -= dir;
    }
    StartCoroutine(ScrollComplete(dir, t));
}

Engine::Routine SimpleFingerGestures::ScrollComplete(int dir, float t) {
    co_await Engine::WaitForSeconds{t};
    // The moves end exactly on their targets before the pool is reordered, whichever of the
    // two the frame runs first.
    for (std::size_t k = 0; k < moves_.size() && k < loopTrans.size(); ++k) {
        // Stopping the tween first keeps a late tick from overwriting the exact position set
        // below.
        moves_[k].first->Kill();
        if (loopTrans[k]) {
            Engine::Transform& page = loopTrans[k]->transform();
            Vector3 p = page.localPosition();
            (horizontal ? p.x : p.y) = moves_[k].second;
            page.SetLocalPosition(p);
        }
    }
    moves_.clear();
    const int last = static_cast<int>(loopTrans.size()) - 1;
    if (dir > 0 && last >= 0) {
        const Handle<Engine::RectTransform> moved = loopTrans.back();
        // The other pages now stand one slot further on, so the front rest position is free for
        // the object that left at the back. Rotating loopTrans the same way makes order and
        // position agree again.
        moved->transform().SetLocalPosition(originPoses.front());
        loopTrans.pop_back();
        loopTrans.insert(loopTrans.begin(), moved);
        refreshIndex = 0;
    } else if (dir < 0 && last >= 0) {
        const Handle<Engine::RectTransform> moved = loopTrans.front();
        moved->transform().SetLocalPosition(originPoses.back());
        loopTrans.erase(loopTrans.begin());
        loopTrans.push_back(moved);
        refreshIndex = last;
    }
    // Visibility is settled from the new order before the refill, so the handler gets the page
    // object in its final active state.
    SetTransActive();
    Refresh();
    // Cleared last, so a refresh handler that calls ScrollNext or ScrollLast has no effect.
    scrolling = false;
}

void SimpleFingerGestures::SetTransActive() {
    for (std::size_t k = 0; k < loopTrans.size() && k < indexes.size(); ++k) {
        if (loopTrans[k]) {
            loopTrans[k]->gameObject().SetActive(indexes[k] >= 0 && indexes[k] < maxItemCount);
        }
    }
}

void SimpleFingerGestures::Refresh() {
    if (refreshIndex == NONE_REFRESH_INDEX) {
        return;
    }
    const auto slot = static_cast<std::size_t>(refreshIndex);
    // Reset before the event is sent, so the slot is refilled once. A scroll with dir 0 sets no
    // slot and therefore sends no event.
    refreshIndex = NONE_REFRESH_INDEX;
    if (slot < loopTrans.size() && loopTrans[slot]) {
        refreshEvent.Invoke(Handle<Engine::GameObject>(&loopTrans[slot]->gameObject()),
                            indexes[slot], false);
    }
}

}  // namespace TOOLS
