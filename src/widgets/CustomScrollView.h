#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "widgets/CustomScrollViewEvent.h"
#include "widgets/ScrollType.h"

namespace TOOLS {

class CustomScrollItem;

// A long list in a scroll view with a few heavy item objects: fixed head items, one light blank
// node per data item, fixed tail items, and a pool of L loop items that always sit in L
// consecutive blank nodes. While the list scrolls, the loop item left behind moves into the
// blank node beyond the pool's other end and is refreshed with its new data index. The list
// can also jump or scroll to a fraction of its length or to a node.
class CustomScrollView : public Engine::Component {
    ENGINE_COMPONENT(CustomScrollView, Engine::Component, "TOOLS.CustomScrollView")

public:
    CustomScrollViewEvent initEvent;
    CustomScrollViewEvent initOverEvent;

    // Takes effect only before the build (from an initEvent listener, say); non-positive
    // counts are ignored.
    void SetTotalItemCount(int count);
    int GetHeadItemsCount() const { return static_cast<int>(headItemPrefabs.size()); }
    int GetBlankItemsCount() const { return static_cast<int>(blankItems.size()); }
    int GetTailItemsCount() const { return static_cast<int>(tailItemPrefabs.size()); }
    // The node with that creation number: heads first, then blanks, then tails.
    Engine::Handle<Engine::RectTransform> GetItem(int index) const;

    void JumpToPercentage(float per);
    void ScrollToPercentage(float per, float time);
    void JumpToIndex(int index, float sideOffset = 0.0f);
    void ScrollToIndex(int index, float time, float sideOffset = 0.0f);
    void Jump(float per);
    void JumpRefresh(int offsetv);
    void Scroll(float per, float time);

    void RefreshByScrollType();
    Engine::Handle<Engine::RectTransform> AddItem(const std::shared_ptr<Engine::Template>& prefab,
                                                  Engine::RectTransform& parent,
                                                  const std::string& name);
    void CreateHead();
    void CreateBlankAndLoop();
    void CreateTail();
    // The head or tail items: made in order under the content, their sizes summed.
    void CreateFixedItems(const std::vector<std::shared_ptr<Engine::Template>>& prefabs,
                          const std::string& prefix, float& totalSize);
    void CreateItems();
    Engine::Routine InvokeInitOverEvent();
    void SetItem(const Engine::Handle<Engine::RectTransform>& rt, int newIndex);
    // The scroll view's value-changed listener: recycles at most one loop item per event.
    void OnValueChanged(Engine::Vector2 pos);

    // The blank index each loop item occupies, in the order the loop items were made.
    std::vector<int> LoopIndexes() const;
    const std::vector<Engine::Handle<Engine::RectTransform>>& BlankItems() const {
        return blankItems;
    }
    const std::vector<std::pair<Engine::Handle<Engine::RectTransform>, int>>& LoopItems() const {
        return loopItems;
    }

    static void Reflect(Engine::TypeBuilder<CustomScrollView>& t);

protected:
    void Start() override;

private:
    bool Vertical() const;
    bool Horizontal() const;
    // Height for vertical lists, width for horizontal ones.
    float AxisSize(const Engine::Rect& r) const;
    int MinIndex() const;
    int MaxIndex() const;
    Engine::Handle<Engine::RectTransform> LoopItemAt(int index) const;
    int LoopIndexOf(const Engine::Handle<Engine::RectTransform>& rt) const;
    Engine::Handle<CustomScrollItem> RefreshItemOf(
        const Engine::Handle<Engine::RectTransform>& rt) const;
    void SetLoopIndex(const Engine::Handle<Engine::RectTransform>& rt, int index);
    float TotalLength() const { return headAndBlankTotalWH + tailTotalWH; }
    // The fraction that brings node `index` into view, shifted by sideOffset (0 to 1) across
    // the node; none without that node or anything to scroll.
    std::optional<float> IndexPercentage(int index, float sideOffset) const;

    ScrollType scrollType = ScrollType::down_up;
    Engine::Handle<Engine::ScrollRect> scrollRect;
    std::shared_ptr<Engine::Template> blankItem;
    int totalBlankItemCount = 1;
    std::vector<std::shared_ptr<Engine::Template>> headItemPrefabs;
    std::vector<std::shared_ptr<Engine::Template>> loopItemPrefabs;
    std::vector<std::shared_ptr<Engine::Template>> tailItemPrefabs;

    std::vector<Engine::Handle<Engine::RectTransform>> blankItems;
    // Loop item → blank index, and loop item → its item component, in the order made.
    std::vector<std::pair<Engine::Handle<Engine::RectTransform>, int>> loopItems;
    std::vector<std::pair<Engine::Handle<Engine::RectTransform>, Engine::Handle<CustomScrollItem>>>
        refreshItems;
    std::map<int, Engine::Handle<Engine::RectTransform>> itemIndexes;
    Engine::Vector2 lastPos{};
    Engine::Rect blankItemRect{};
    Engine::Handle<Engine::RectTransform> scrollContentRt;
    float headTotalWH = 0.0f;
    float tailTotalWH = 0.0f;
    float headAndBlankTotalWH = 0.0f;
    std::vector<Engine::Handle<Engine::RectTransform>> allItem;
};

}  // namespace TOOLS
