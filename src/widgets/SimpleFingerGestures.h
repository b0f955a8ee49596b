#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/fwd.h"
#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "widgets/SimpleGestureRefreshEvent.h"
#include "widgets/SimpleGestureType.h"

namespace TOOLS {

// A paged view: an odd pool of page objects side by side around the view's centre (the
// object's own position) shows any number of pages. One-finger swipes drag the pages and, let
// go, scroll one page on or spring back; ScrollNext and ScrollLast scroll from code. When a
// scroll completes, the page object that left the pool on one side moves to the other side and
// is refilled through the refresh event; page objects outside the valid pages are hidden.
//
// Touches are ignored while a scroll animation runs: a touch that meets a running animation is
// left out until the finger is lifted, so a second release cannot start a second scroll.
class SimpleFingerGestures : public Engine::Component {
    ENGINE_COMPONENT(SimpleFingerGestures, Engine::Component, "TOOLS.SimpleFingerGestures")

public:
    static constexpr int NONE_REFRESH_INDEX = -1;

    bool horizontal = true;
    int itemCount = 5;
    int maxItemCount = 5;
    float spacing = 0.0f;
    float scrollTime = 0.2f;
    float checkDistance = 1.0f;
    std::shared_ptr<Engine::Template> contentPrefab;
    SimpleGestureRefreshEvent refreshEvent;

    void SetCurrentIndex(int index);
    int GetCurrentIndex() const { return currentIndex; }
    void SetMaxItemCount(int num);
    // A condition under a tag (replacing the tag's last one); the frame's touches are not
    // handled while every registered condition holds.
    void RegisterLimitCondition(const std::string& tag, std::function<bool()> con);
    void UnRegisterLimitCondition(const std::string& tag);

    void ScrollNext();
    void ScrollLast();
    void CheckValid();
    void CreateContents();
    // swipe_negative when the end lies before the start on the paging axis, else
    // swipe_positive (also when they are level).
    SimpleGestureType JudgeGesture(Engine::Vector3 start, Engine::Vector3 end) const;
    void Scroll(int dir, float t);
    void SetTransActive();
    void Refresh();
    void DoTouchStart(Engine::Vector2 pos);
    void DoTouchMoved(Engine::Vector2 pos);
    void DoTouchEnd(Engine::Vector2 pos);
    void DoTouchCancel();
    void Move(Engine::Vector3 offset);

    // The page objects by slot, their rest positions and their page numbers.
    const std::vector<Engine::Handle<Engine::RectTransform>>& Pages() const { return loopTrans; }
    const std::vector<Engine::Vector3>& RestPositions() const { return originPoses; }
    const std::vector<int>& PageNumbers() const { return indexes; }
    float EachDistance() const { return eachDistance; }
    bool IsScrolling() const { return scrolling; }

    static void Reflect(Engine::TypeBuilder<SimpleFingerGestures>& t);

protected:
    void Start() override;
    void Update() override;
    // Pages may change size with the screen: they are spaced again at the next update.
    void OnScreenResized() override { relayout_ = true; }

private:
    Engine::Routine ScrollComplete(int dir, float t);
    // Page to page, a page's size along the axis and the spacing; where a slot of the pool
    // rests.
    float DistanceOf(const Engine::RectTransform& page) const;
    Engine::Vector3 RestOf(int slot) const;
    void Relayout();
    float AxisOf(Engine::Vector3 v) const { return horizontal ? v.x : v.y; }

    std::vector<Engine::Handle<Engine::RectTransform>> loopTrans;
    std::vector<Engine::Vector3> originPoses;
    std::vector<int> indexes;
    float eachDistance = 0.0f;
    Engine::Vector2 screenPos{};
    Engine::Vector3 lastPos{};
    float moveDis = 0.0f;
    int currentIndex = 0;
    int refreshIndex = NONE_REFRESH_INDEX;
    bool scrolling = false;
    std::vector<std::pair<std::string, std::function<bool()>>> limitCondition;

    // The moves of the running scroll and their targets, finished exactly when it completes.
    std::vector<std::pair<std::shared_ptr<Engine::Tween>, float>> moves_;
    bool ignoringTouch_ = false;
    bool relayout_ = false;
};

}  // namespace TOOLS
