/*
 * Builds small object trees, has Engine::DrawList sort their renderers, and compares the names it
 * yields, first drawn to last, with the expected ones. The first test runs a table of trees
 * through DrawOrder, which makes the objects, builds the list and clears them away again. The
 * second sets its objects up by hand, because it needs inactive objects and disabled components,
 * which a Node cannot express.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;

// One object of a case: its parent (by name, "" for a root), a renderer with an order (or none)
// and a sorting group with an order (or none).
struct Node {
    std::string name;
    std::string parent;
    std::optional<int> renderer;
    std::optional<int> group;
};

// The expected order names renderers from the bottom of the picture to the top; a node with a
// group but no renderer does not appear in it.
struct Case {
    const char* what;
    std::vector<Node> nodes;
    std::vector<std::string> order;
};

// Nodes are made in the order given, which is also the hierarchy order that breaks ties. A parent
// must stand before its children, since made.at throws for a name not yet there, and names must be
// unique within a case because they are the map's keys.
std::vector<std::string> DrawOrder(Testing::TestRuntime& rt, const std::vector<Node>& nodes) {
    std::map<std::string, Handle<GameObject>> made;
    for (const Node& n : nodes) {
        Handle<GameObject> o = GameObject::Create(n.name);
        if (!n.parent.empty()) {
            o->transform().SetParent(&made.at(n.parent)->transform());
        }
        if (n.renderer) {
            o->AddComponent<Engine::SpriteRenderer>()->sortingOrder = *n.renderer;
        }
        if (n.group) {
            o->AddComponent<Engine::SortingGroup>()->sortingOrder = *n.group;
        }
        made[n.name] = o;
    }
    Engine::DrawList list;
    list.Build(rt.runtime().world());
    // The names are copied out before the objects are destroyed, since the list hands out bare
    // renderer pointers.
    std::vector<std::string> names;
    for (const Engine::Renderer* r : list.worldRenderers()) {
        names.push_back(r->name());
    }
    for (const auto& [name, o] : made) {
        GameObject::DestroyImmediate(o);
    }
    return names;
}

TEST(RenderSort, RenderersAndSortingGroupsDrawInTheirOrder) {
    // In the second case the group g has order 1, so it falls between r1 (0) and r2 (2); inside it
    // g2 (-3) comes before g1 (5), which gives r1, g2, g1, r2.
    const std::vector<Case> cases = {
        {"plain renderers by order, then hierarchy",
         {{"a", "", 0, {}}, {"b", "", -1, {}}, {"c", "", 0, {}}},
         {"b", "a", "c"}},
        {"a group sorts as one unit at its own order",
         {{"r1", "", 0, {}},
          {"g", "", {}, 1},
          {"g1", "g", 5, {}},
          {"g2", "g", -3, {}},
          {"r2", "", 2, {}}},
         {"r1", "g2", "g1", "r2"}},
        {"a member's high order does not lift it out of its group",
         {{"g", "", {}, 0}, {"high", "g", 100, {}}, {"top", "", 1, {}}},
         {"high", "top"}},
        {"nested groups",
         {{"outer", "", {}, 0},
          {"inner", "outer", {}, -1},
          {"i1", "inner", 10, {}},
          {"x", "outer", 0, {}},
          {"y", "", 0, {}}},
         {"i1", "x", "y"}},
        {"groups of equal order keep hierarchy order",
         {{"g1", "", {}, 0}, {"a", "g1", 9, {}}, {"g2", "", {}, 0}, {"b", "g2", -9, {}}},
         {"a", "b"}},
        {"negative group order draws below plain sprites",
         {{"s", "", 0, {}}, {"g", "", {}, -2}, {"t", "g", 100, {}}},
         {"t", "s"}},
        {"a renderer on the group's own object is a member",
         {{"g", "", 0, 1}, {"child", "g", -1, {}}, {"other", "", 0, {}}},
         {"other", "child", "g"}},
        {"a renderer deep below a group sorts inside it",
         {{"g", "", {}, 2}, {"mid", "g", {}, {}}, {"deep", "mid", -5, {}}, {"flat", "", 1, {}}},
         {"flat", "deep"}},
    };
    for (const Case& c : cases) {
        Testing::TestRuntime rt;
        EXPECT_EQ(DrawOrder(rt, c.nodes), c.order) << c.what;
    }
}

TEST(RenderSort, InactiveObjectsAndDisabledPartsAreLeftOut) {
    Testing::TestRuntime rt;
    auto hidden = GameObject::Create("hidden");
    hidden->AddComponent<Engine::SpriteRenderer>();
    hidden->SetActive(false);
    auto off = GameObject::Create("off");
    off->AddComponent<Engine::SpriteRenderer>()->SetEnabled(false);
    // A disabled group sorts nothing: its members mix with the rest by their own orders.
    auto group = GameObject::Create("group");
    group->AddComponent<Engine::SortingGroup>()->SetEnabled(false);
    auto member = GameObject::Create("member");
    member->transform().SetParent(&group->transform());
    member->AddComponent<Engine::SpriteRenderer>()->sortingOrder = 5;
    auto plain = GameObject::Create("plain");
    plain->AddComponent<Engine::SpriteRenderer>()->sortingOrder = 1;

    Engine::DrawList list;
    list.Build(rt.runtime().world());
    std::vector<std::string> names;
    for (const Engine::Renderer* r : list.worldRenderers()) {
        names.push_back(r->name());
    }
    // The member was created before plain, so only their own orders, 5 and 1, put plain first.
    EXPECT_EQ(names, (std::vector<std::string>{"plain", "member"}));
}

}  // namespace
