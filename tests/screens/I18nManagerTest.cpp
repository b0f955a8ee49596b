/*
 * Loads a scene holding an object with the I18nManager component and a plain one, replaces that
 * scene with an empty one, and checks by name that the component's object outlives the change
 * while the plain object goes with its scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "screens/I18nManager.h"
#include "screens/ScreensTypes.h"
#include "support/TestRuntime.h"

namespace {

TEST(I18nManager, ItsObjectSurvivesSceneLoads) {
    Testing::TestRuntime rt;
    Game::RegisterScreensTypes();
    rt.AddScene("Preload", R"({"objects": [{"name": "Localization", "components": [
                                 {"type": "I18N.I18nManager"}]}, {"name": "Other"}]})");
    rt.AddScene("Cover", R"({"objects": []})");
    ASSERT_TRUE(rt.runtime().scenes().LoadSceneNow("Preload"));
    rt.Step();
    rt.runtime().scenes().LoadScene("Cover");
    rt.Step();
    EXPECT_EQ(rt.runtime().scenes().activeSceneName(), "Cover");
    EXPECT_TRUE(Engine::GameObject::Find("Localization"));
    EXPECT_FALSE(Engine::GameObject::Find("Other"));
}

}  // namespace
