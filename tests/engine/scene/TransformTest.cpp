/*
 * Checks how an object's world placement is derived from its own local values and its parent's,
 * how reparenting and sibling moves change them, and what lookups by path, tag and name return.
 * The fixture starts a runtime and makes two unparented objects; a test sets local values, links
 * the pair and compares the results axis by axis within a small tolerance. Tests of refused calls
 * start capturing the log just before the call, so the errors they check come from it.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Vector3;

constexpr float kEps = 1e-5f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

// The runtime is declared first so that it exists before the two objects are created and is
// destroyed after their handles are released.
class TransformTest : public ::testing::Test {
protected:
    Testing::TestRuntime rt;
    Handle<GameObject> parent = GameObject::Create("parent");
    Handle<GameObject> child = GameObject::Create("child");
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    parent->transform().SetLocalPosition({2, 1, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalRotation(90);
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({1, 0, 0});
    // (1, 0) scaled by 2 is (2, 0), turned 90° is (0, 2), moved by (2, 1) is (2, 3).
    ExpectNear(child->transform().position(), {2, 3, 0});
    EXPECT_FLOAT_EQ(child->transform().rotation(), 90);
    ExpectNear(child->transform().lossyScale(), {2, 2, 1});
    // The inverse undoes the chain from its end: (2, 3) less (2, 1) is (0, 2), turned back by 90°
    // is (2, 0), divided by 2 is (1, 0).
    ExpectNear(parent->transform().InverseTransformPoint({2, 3, 0}), {1, 0, 0});
    // Moving the parent moves the child: cached world values are refreshed.
    parent->transform().SetLocalPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {0, 2, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    child->transform().SetLocalPosition({4, 4, 0});

    child->transform().SetParent(&parent->transform(), true);
    ExpectNear(child->transform().position(), {4, 4, 0});
    // With the world place kept, the local values make up for the parent: (4 - 10) / 0.5 is -12, 4
    // / 0.5 is 8, and the scale is 1 / 0.5 = 2.
    ExpectNear(child->transform().localPosition(), {-12, 8, 0});
    ExpectNear(child->transform().localScale(), {2, 2, 1});

    // With false the local values stay, so at the root they are the world values; back under the
    // parent, x is 10 - 12 * 0.5 = 4.
    child->transform().SetParent(nullptr, false);
    ExpectNear(child->transform().position(), {-12, 8, 0});
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().localPosition(), {-12, 8, 0});
    ExpectNear(child->transform().position(), {4, 4, 0});
}

TEST_F(TransformTest, SetPositionInWorldSpaceUnderAScaledParent) {
    parent->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    parent->transform().SetLocalPosition({0, -3, 0});
    child->transform().SetParent(&parent->transform());
    // The setter must undo the parent's offset and scale: the local y becomes (2.598 + 3) / 0.8,
    // about 7.
    child->transform().SetPosition({1.5f, 2.5980761f, 0});
    ExpectNear(child->transform().position(), {1.5f, 2.5980761f, 0});
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    Handle<GameObject> a = GameObject::Create("a");
    Handle<GameObject> b = GameObject::Create("b");
    Handle<GameObject> c = GameObject::Create("c");
    for (const auto& o : {a, b, c}) {
        o->transform().SetParent(&parent->transform());
    }
    child->transform().SetParent(&b->transform());
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    // The order a, b, c becomes b, c, a here, and c, b, a once c is given index 0.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(parent->transform().GetChild(0)->name(), "b");
    EXPECT_EQ(parent->transform().GetChild(2)->name(), "a");
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(parent->transform().GetChild(0)->name(), "c");
    EXPECT_EQ(parent->transform().Find("b/child")->gameObject().name(), "child");
    EXPECT_FALSE(parent->transform().Find("child")) << "Find looks at direct children";
    EXPECT_FALSE(parent->transform().Find("b/nothing"));
}

TEST_F(TransformTest, AParentCannotBecomeItsOwnDescendantsChild) {
    Testing::LogCapture log;
    child->transform().SetParent(&parent->transform());
    parent->transform().SetParent(&child->transform());
    // The refused call leaves the parent a root.
    EXPECT_FALSE(parent->transform().parent());
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(TransformTest, FindingObjectsByTagAndNameSeesOnlyActiveOnes) {
    ASSERT_TRUE(child->SetTag("_UICanvas"));
    EXPECT_EQ(GameObject::FindWithTag("_UICanvas"), child);
    child->SetActive(false);
    EXPECT_FALSE(GameObject::FindWithTag("_UICanvas"));
    EXPECT_FALSE(GameObject::Find("child"));
    Testing::LogCapture log;
    EXPECT_FALSE(parent->SetTag("NoSuchTag"));
    EXPECT_EQ(parent->tag(), "Untagged");
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Tag: NoSuchTag is not defined."});
}

}  // namespace
