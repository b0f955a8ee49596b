/*
 * Checks that a newly created game object gives a live handle.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "support/TestRuntime.h"

TEST(Object, Placeholder) {
    Testing::TestRuntime rt;
    auto go = Engine::GameObject::Create("a");
    EXPECT_TRUE(go);
}
