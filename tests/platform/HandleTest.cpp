/*
 * Checks what a Handle does as the object behind it lives and dies: its truth value, equality,
 * dereferencing, use as a map key and casts. Each case has a runtime alive before it creates
 * objects. Destroy is checked after a stepped frame, DestroyImmediate right after the call.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "HookRecorder.h"
#include "platform/GameObject.h"
#include "platform/MissingReferenceError.h"
#include "platform/Transform.h"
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
    child->transform().SetParent(&parent->transform());
    Handle<Recorder> onChild = child->AddComponent<Recorder>();
    Handle<Engine::Component> asComponent = onChild;
    Handle<Engine::Transform> childTransform(&child->transform());

    EXPECT_TRUE(parent && child && onChild && asComponent && childTransform);
    EXPECT_EQ(asComponent, onChild);
    // Only the parent is destroyed; handles to the child, its component and its transform must
    // fail along with it.
    GameObject::Destroy(parent);
    rt.Step();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_FALSE(onChild);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(childTransform);
    EXPECT_TRUE(child == nullptr);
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
    // The two differed while alive. Dead handles compare as none, so the result of a comparison
    // can change during a handle's life.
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
    // The death of one key must not disturb the lookup of the other 49; the dead key itself is not
    // looked up.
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
    // The cast goes by the component itself: its object does have a transform, but the Recorder is
    // not one.
    EXPECT_TRUE(c.As<Recorder>());
    EXPECT_FALSE(c.As<Engine::Transform>());
}

}  // namespace
