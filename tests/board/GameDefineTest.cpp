#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "board/GameDefine.h"
#include "board/level/FixedShuffle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// An object drawing a box of w x h units with its lower-left corner at (x, y).
Engine::Handle<GameObject> Box(float x, float y, int w, int h,
                               const Engine::Handle<GameObject>& parent) {
    auto go = GameObject::Create("Box");
    go->transform().SetParent(&parent->transform(), false);
    go->transform().SetPosition({x, y, 0});
    auto texture = std::make_shared<Engine::Texture2D>(100 * w, 100 * h);
    go->AddComponent<Engine::SpriteRenderer>()->SetSprite(
        Engine::Sprite::Create(texture, Engine::Rect(0, 0, 100.0f * w, 100.0f * h), {0.0f, 0.0f}));
    return go;
}

TEST(GameDefine, GetCenterEnclosesTheActiveRenderersOfTheObjectAndItsDescendants) {
    Testing::TestRuntime rt;
    auto root = GameObject::Create("Root");
    Box(0, 0, 1, 1, root);
    auto child = Box(2, 0, 1, 2, root);
    EXPECT_EQ(Game::GameDefine::GetCenter(root), (Vector3{1.5f, 1.0f, 0.0f}));

    // Renderers of inactive objects do not count; the given list form is the same box.
    auto hidden = Box(10, 10, 1, 1, child);
    hidden->SetActive(false);
    EXPECT_EQ(Game::GameDefine::GetCenter(root), (Vector3{1.5f, 1.0f, 0.0f}));
    EXPECT_EQ(Game::GameDefine::GetCenter(
                  root->GetComponentsInChildren<Engine::Renderer>(/*includeInactive=*/true)),
              (Vector3{5.5f, 5.5f, 0.0f}));
}

TEST(FixedShuffle, DealsTheSameOrderEveryTimeAndKeepsEveryItem) {
    // The order for seed 1000 is part of every level's deal: a change here changes every level.
    const std::vector<std::vector<int>> expected = {
        {0},
        {0, 1},
        {0, 4, 2, 3, 1},
        {11, 3, 4, 5, 10, 1, 2, 0, 9, 6, 7, 8},
    };
    for (const std::vector<int>& want : expected) {
        std::vector<int> items(want.size());
        std::iota(items.begin(), items.end(), 0);
        std::vector<int> again = items;
        Game::FixedShuffle::Shuffle(items, 1000);
        Game::FixedShuffle::Shuffle(again, 1000);
        EXPECT_EQ(items, again);
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> all(want.size());
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(sorted, all);
        EXPECT_EQ(items, want);
    }
}

}  // namespace
