/*
 * Checks two things the world keeps up to date while objects change: its lists of components by
 * type and its numbering of the hierarchy. The first test holds references to the lists and
 * compares the owners' names after adding, hiding and destroying. The second compares the index of
 * each visited object with the order of the walk, before and after moves, and watches the
 * structure version to see which changes count as changes of the hierarchy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HookRecorder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Testing::Recorder;

// A Recorder by another name: listed with the Recorders, and on a list of its own.
class LoudRecorder : public Recorder {
    ENGINE_COMPONENT(LoudRecorder, Recorder, "Test.LoudRecorder")
};
ENGINE_DEFINE_COMPONENT(LoudRecorder)

std::vector<std::string> Listed(const std::vector<Engine::Component*>& list) {
    // A component answers with its object's name here, so an object with two components appears
    // twice.
    std::vector<std::string> names;
    for (const Engine::Component* c : list) {
        names.push_back(c->name());
    }
    return names;
}

TEST(World, ListsByTypeFollowComponentsAsTheyComeAndGo) {
    Testing::TestRuntime rt;
    Engine::World& world = rt.runtime().world();
    auto a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    auto b = GameObject::Create("b");
    b->AddComponent<LoudRecorder>();
    // A list made late holds what was there already.
    const std::vector<Engine::Component*>& recorders = world.ComponentsOfType<Recorder>();
    const std::vector<Engine::Component*>& loud = world.ComponentsOfType<LoudRecorder>();
    EXPECT_EQ(Listed(recorders), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Listed(loud), (std::vector<std::string>{"b"}));

    auto child = GameObject::Create("child");
    child->transform().SetParent(&a->transform());
    child->AddComponent<LoudRecorder>();
    child->SetActive(false);  // inactive ones are listed too
    a->AddComponent<Recorder>();
    // New components go to the end, so the second one on a comes after child's, not beside the
    // first.
    EXPECT_EQ(Listed(recorders), (std::vector<std::string>{"a", "b", "child", "a"}));

    // A destroyed component stays until it is freed at the end of the frame; a destroyed object
    // takes its children's components with it.
    GameObject::Destroy(b->GetComponent<LoudRecorder>());
    EXPECT_EQ(Listed(loud), (std::vector<std::string>{"b", "child"}));
    rt.Step();
    EXPECT_EQ(Listed(loud), (std::vector<std::string>{"child"}));
    // No frame step is needed here: both components of a and the one on its child leave the lists
    // at once.
    GameObject::DestroyImmediate(a);
    EXPECT_EQ(Listed(recorders), (std::vector<std::string>{}));
    EXPECT_TRUE(loud.empty());
}

TEST(World, HierarchyIndicesCompareAsTheWalkVisitsAndMoveWithTheHierarchy) {
    Testing::TestRuntime rt;
    Engine::World& world = rt.runtime().world();
    std::vector<Handle<GameObject>> made;
    for (const char* name : {"r1", "r2", "r3", "c1", "c2", "keep"}) {
        made.push_back(GameObject::Create(name));
    }
    made[3]->transform().SetParent(&made[0]->transform());
    made[4]->transform().SetParent(&made[0]->transform());
    GameObject::DontDestroyOnLoad(made[5]);
    auto expectWalkOrder = [&] {
        std::vector<std::size_t> indices;
        world.VisitHierarchy([&](GameObject& o) {
            indices.push_back(world.HierarchyIndex(o));
            return true;
        });
        EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
        // Sorted and without equal neighbours means strictly rising, so no two visited objects
        // share an index.
        EXPECT_EQ(std::adjacent_find(indices.begin(), indices.end()), indices.end());
    };
    expectWalkOrder();
    const std::uint64_t before = world.structureVersion();
    // The three moves turn the walk r1, c1, c2, r2, r3, keep into r3, r1, c2, c1, r2, keep: c2
    // goes before c1, r3 before the other roots, and r2 below c1.
    made[4]->transform().SetAsFirstSibling();
    made[2]->transform().SetAsFirstSibling();
    made[1]->transform().SetParent(&made[3]->transform());
    // The test asks for a different version, not for one step per move.
    EXPECT_NE(world.structureVersion(), before);
    expectWalkOrder();
    EXPECT_LT(world.HierarchyIndex(*made[2]), world.HierarchyIndex(*made[0]));
    EXPECT_LT(world.HierarchyIndex(*made[4]), world.HierarchyIndex(*made[3]));
    EXPECT_LT(world.HierarchyIndex(*made[3]), world.HierarchyIndex(*made[1]));
    EXPECT_LT(world.HierarchyIndex(*made[1]), world.HierarchyIndex(*made[5]));

    // Moving a transform is no change of the hierarchy.
    const std::uint64_t still = world.structureVersion();
    made[0]->transform().SetPosition({1, 2, 0});
    EXPECT_EQ(world.structureVersion(), still);
}

}  // namespace
