/*
 * Checks that a Handle follows the life of its object or component, and how component queries walk
 * the tree. A handle tests false as soon as its target is destroyed, whichever way that happened,
 * and using it through the arrow then throws instead of reaching freed memory. Destroy needs a
 * step before the effect shows, while DestroyImmediate shows it at once. The query test builds a
 * small tree with one inactive branch and compares the labels found, in order.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "HookRecorder.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Testing::Recorder;

TEST(Handle, TestsFalseOnceItsObjectOrComponentIsDestroyed) {
    Testing::RegisterTestTypes();
    Testing::TestRuntime rt;
    Handle<GameObject> parent = GameObject::Create("parent");
    Handle<GameObject> child = GameObject::Create("child");
    // The link is what lets the destruction of the parent reach the child and, through it, the
    // child's recorder and transform.
    child->transform().SetParent(&parent->transform());
    Handle<Recorder> onChild = child->AddComponent<Recorder>();
    Handle<Engine::Component> asComponent = onChild;
    Handle<Engine::Transform> childTransform(&child->transform());

    EXPECT_TRUE(parent && child && onChild && asComponent && childTransform);
    EXPECT_EQ(asComponent, onChild);
    GameObject::Destroy(parent);
    // Destroy leaves the objects in place until the frame ends, so the handles are tested after a
    // step.
    rt.Step();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_FALSE(onChild);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(childTransform);
    EXPECT_TRUE(child == nullptr);
    // Get hands out a null pointer for a dead target, whereas the arrow below throws.
    EXPECT_EQ(onChild.Get(), nullptr);
    EXPECT_THROW(child->name(), Engine::MissingReferenceError);
}

TEST(Handle, UnsetHandlesAreNoneAndAllDeadHandlesEqualNone) {
    Testing::TestRuntime rt;
    Handle<GameObject> unset;
    Handle<GameObject> a = GameObject::Create("a");
    Handle<GameObject> b = GameObject::Create("b");
    EXPECT_FALSE(unset);
    EXPECT_THROW(unset->name(), Engine::MissingReferenceError);
    EXPECT_NE(a, b);
    GameObject::DestroyImmediate(a);
    GameObject::DestroyImmediate(b);
    // The two handles differed while their objects lived; once dead, both compare as none and so
    // equal each other and an unset handle.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, unset);
}

TEST(Handle, KeysOfAMapStayFindableWhileAlive) {
    Testing::TestRuntime rt;
    std::unordered_map<Handle<GameObject>, int> index;
    std::vector<Handle<GameObject>> objects;
    for (int i = 0; i < 50; ++i) {
        objects.push_back(GameObject::Create("o" + std::to_string(i)));
        index[objects.back()] = i;
    }
    // The dead handle stays in the map as a key. The other 49 must still be found, and index 7 is
    // left out below since a dead handle equals none.
    GameObject::DestroyImmediate(objects[7]);
    for (int i = 0; i < 50; ++i) {
        if (i != 7) {
            EXPECT_EQ(index.at(objects[i]), i);
        }
    }
}

TEST(Handle, AsGivesTheSameObjectAsAnotherTypeOrNone) {
    Testing::RegisterTestTypes();
    Testing::TestRuntime rt;
    Handle<GameObject> o = GameObject::Create("o");
    Handle<Engine::Component> c = o->AddComponent<Recorder>();
    EXPECT_TRUE(c.As<Recorder>());
    // A cast to a type the component does not have gives an empty handle and does not throw.
    EXPECT_FALSE(c.As<Engine::Transform>());
}

}  // namespace

namespace {

// The tree is root with children a and b, and a1 below a. Each object has one recorder labelled
// with its name, and b has a second one.
TEST(ComponentQueries, OnTheObjectAndOnItsChildrenActiveOnlyOrAll) {
    Testing::RegisterTestTypes();
    Testing::TestRuntime rt;
    Handle<GameObject> root = GameObject::Create("root");
    Handle<GameObject> a = GameObject::Create("a");
    Handle<GameObject> a1 = GameObject::Create("a1");
    Handle<GameObject> b = GameObject::Create("b");
    a->transform().SetParent(&root->transform());
    a1->transform().SetParent(&a->transform());
    b->transform().SetParent(&root->transform());
    for (const auto& o : {root, a, a1, b}) {
        o->AddComponent<Recorder>()->label = o->name();
    }
    b->AddComponent<Recorder>()->label = "b2";
    // This also takes a1 out of the active-only search, although a1 itself was not switched off.
    a->SetActive(false);

    auto labels = [](const std::vector<Handle<Recorder>>& found) {
        std::vector<std::string> out;
        for (const auto& r : found) {
            out.push_back(r->label);
        }
        return out;
    };
    EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>()),
              (std::vector<std::string>{"root", "b", "b2"}));
    // Passing true includes inactive objects. The order is parent before children, a whole branch
    // before the next sibling, and components of one object in the order they were added.
    EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"root", "a", "a1", "b", "b2"}));
    EXPECT_EQ(labels(b->GetComponents<Recorder>()), (std::vector<std::string>{"b", "b2"}));
    // The search starts at the object itself, so a1 finds its own recorder before that of a.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>()->label, "a1");
    EXPECT_FALSE(a->GetComponentInChildren<Recorder>()) << "inactive objects are passed over";
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true)->label, "a");
    EXPECT_FALSE(root->GetComponent<Engine::Transform>() == nullptr);
}

}  // namespace
