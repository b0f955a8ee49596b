/*
 * Checks how managers come into being on their first GetInstance and live on afterwards. A
 * BaseManager gets a persistent object of its own, named after its type, while GroupA and GroupB
 * become components of one shared persistent object that ManagerGroup keeps a handle to. Each test
 * starts its own runtime first, and a frame has to run before a destroyed manager counts as gone.
 */
#include <gtest/gtest.h>

#include "TestManagers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "framework/managers/ManagerGroup.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Testing::BaseManager;
using Testing::GroupA;
using Testing::GroupB;

// Lists every root of the persistent scene, so comparing the whole list also shows that nothing
// extra was made.
std::vector<std::string> PersistentRoots() {
    std::vector<std::string> names;
    for (const auto& o :
         Engine::Runtime::Current().world().persistentScene().GetRootGameObjects()) {
        names.push_back(o->name());
    }
    return names;
}

TEST(SingletonBaseMB, MakesOneManagerOnItsOwnPersistentObject) {
    Testing::TestRuntime rt;
    auto first = BaseManager::GetInstance();
    auto second = BaseManager::GetInstance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->gameObject().name(), "_Test.BaseManager");
    EXPECT_EQ(PersistentRoots(), std::vector<std::string>{"_Test.BaseManager"});
}

TEST(SingletonBaseMB, AManagerPlacedByHandIsNotTheInstance) {
    Testing::TestRuntime rt;
    auto byHand = GameObject::Create("hand")->AddComponent<BaseManager>();
    auto instance = BaseManager::GetInstance();
    // The request makes its own manager and does not adopt one that is already in the scene.
    EXPECT_NE(instance, byHand);
}

TEST(SingletonBaseMB, ADestroyedManagerIsMadeAgainOnTheNextRequest) {
    Testing::TestRuntime rt;
    auto first = BaseManager::GetInstance();
    GameObject::Destroy(Engine::MakeHandle(&first->gameObject()));
    rt.Step();
    EXPECT_FALSE(first);
    auto again = BaseManager::GetInstance();
    ASSERT_TRUE(again);
    // The dead handle does not equal the new one, so a caller that kept it has to ask again.
    EXPECT_NE(again, first);
}

TEST(SingletonGroupMB, AllGroupManagersShareOneSurvivingObjectInRequestOrder) {
    Testing::TestRuntime rt;
    rt.AddScene("Next", R"({"objects": []})");
    // B is asked for before A, so that the order of the components cannot come from the names.
    auto b = GroupB::GetInstance();
    auto a = GroupA::GetInstance();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(&a->gameObject(), &b->gameObject());
    const GameObject& group = a->gameObject();
    EXPECT_EQ(group.name(), "_ManagerGroup");
    EXPECT_EQ(group.tag(), "_ManagerGroup");
    EXPECT_EQ(TOOLS::ManagerGroup::_managerGroup, Engine::MakeHandle(&a->gameObject()));
    // Transform first, then the managers in the order they were first asked for.
    ASSERT_EQ(group.components().size(), 3u);
    EXPECT_EQ(group.components()[1].get(), b.Get());
    EXPECT_EQ(group.components()[2].get(), a.Get());

    rt.runtime().scenes().LoadScene("Next");
    rt.Step();
    EXPECT_TRUE(a && b);
    EXPECT_EQ(GroupA::GetInstance(), a);
    EXPECT_EQ(PersistentRoots(), std::vector<std::string>{"_ManagerGroup"});
}

TEST(SingletonGroupMB, ManagersAreMadeAgainAfterTheirComponentOrTheGroupIsDestroyed) {
    Testing::TestRuntime rt;
    auto a = GroupA::GetInstance();
    // Destroys only the component; the group object stays and takes the new manager.
    GameObject::Destroy(Engine::Handle<Engine::Component>(a));
    rt.Step();
    auto a2 = GroupA::GetInstance();
    ASSERT_TRUE(a2);
    EXPECT_NE(a2, a);
    EXPECT_EQ(&a2->gameObject(), TOOLS::ManagerGroup::_managerGroup.Get());

    // Now the whole group goes, and the next request must make the object as well as the manager.
    GameObject::Destroy(TOOLS::ManagerGroup::_managerGroup);
    rt.Step();
    auto a3 = GroupA::GetInstance();
    ASSERT_TRUE(a3);
    EXPECT_TRUE(TOOLS::ManagerGroup::_managerGroup);
    EXPECT_EQ(&a3->gameObject(), TOOLS::ManagerGroup::_managerGroup.Get());
}

}  // namespace
