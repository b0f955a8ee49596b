#pragma once

#include <memory>
#include <vector>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace Game {

class LevelBtnItem;

// One page object of the level select's pager: maxCount level buttons, made when the page
// starts, showing the levels of page pageId. The page template's layout arranges them.
class Page : public Engine::Component {
    ENGINE_COMPONENT(Page, Engine::Component, "Game.Page")

public:
    // The level button template (LevelBtnItem, image, button, text).
    std::shared_ptr<Engine::Template> item;
    int maxCount = 0;
    int pageId = 0;

    void CreatePage();
    // Shows the levels of page id (0-based) on the buttons; pages out of range too.
    void ChangePageId(int id);
    virtual void Refresh(int index);

    const std::vector<Engine::Handle<LevelBtnItem>>& Items() const { return itemList; }

    static void Reflect(Engine::TypeBuilder<Page>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    int LevelOf(int i) const { return i + maxCount * pageId + 1; }

    std::vector<Engine::Handle<LevelBtnItem>> itemList;
    Engine::Handle<Engine::RectTransform> content;
};

}  // namespace Game
