/*
 * Fills a page with level buttons and renumbers them when the pager shows another page. Awake
 * finds the parent transform that CreatePage, run from Start, needs; after that ChangePageId
 * reuses the same buttons. maxCount has to match MainForm::eachPageItemCount, or the pages and the
 * levels on them drift apart.
 */
#include "screens/Page.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/RectTransform.h"
#include "screens/LevelBtnItem.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(Page)

void Page::Reflect(Engine::TypeBuilder<Page>& t) {
    t.Field("item", &Page::item)
        .Field("maxCount", &Page::maxCount)
        .Field("pageId", &Page::pageId)
        .Operation("CreatePage", &Page::CreatePage)
        .Operation("ChangePageId", &Page::ChangePageId)
        .Operation("Refresh", &Page::Refresh);
}

void Page::Awake() {
    content = GetComponent<Engine::RectTransform>();
}

void Page::Start() {
    CreatePage();
}

void Page::CreatePage() {
    if (!item || !content) {
        Engine::Log::Error("Page '" + gameObject().name() +
                           "' needs a level button template (item) and a RectTransform");
        return;
    }
    for (int i = 0; i < maxCount; ++i) {
        const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Instantiate(item);
        if (!go) {
            return;
        }
        go->transform().SetParent(&content->transform(), true);
        // Set after SetParent, so the button ends at scale 1 whatever the parenting did to it.
        go->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        const Engine::Handle<LevelBtnItem> button = go->GetComponent<LevelBtnItem>();
        if (!button) {
            Engine::Log::Error("Page '" + gameObject().name() +
                               "': the level button template has no Game.LevelBtnItem");
            Engine::GameObject::Destroy(go);
            return;
        }
        // With maxCount 30 and pageId 1, slot 0 becomes level 31 and slot 29 level 60.
        button->SetLevelId(LevelOf(i));
        itemList.push_back(button);
    }
}

void Page::ChangePageId(int id) {
    // Before Start the list is empty; the stored id is then what CreatePage numbers from.
    pageId = id;
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        if (itemList[i]) {
            itemList[i]->SetLevelId(LevelOf(static_cast<int>(i)));
        }
    }
}

void Page::Refresh(int index) {
    ChangePageId(index);
}

}  // namespace Game
