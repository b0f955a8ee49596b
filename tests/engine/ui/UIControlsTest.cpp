/*
 * Checks that font decoding goes by the leading bytes and keeps the data whole, and that a button
 * refuses clicks while it is not interactable or its object is inactive.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "support/TestRuntime.h"

namespace {

TEST(Font, KeepsTheBytesOfTrueTypeOpenTypeAndCollections) {
    std::string error;
    // The first tag holds zero bytes, so its length of 4 is given; with 20 bytes of filling each
    // input is 24 long.
    for (const std::string& magic :
         {std::string("\x00\x01\x00\x00", 4), std::string("OTTO"), std::string("ttcf")}) {
        auto font = Engine::Font::Decode("f", magic + std::string(20, '\0'), error);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->data().size(), 24u);
    }
    EXPECT_FALSE(Engine::Font::Decode("f", "GIF89a-not-a-font", error));
}

TEST(Button, ClickRunsItsEventOnlyWhenItCanBeUsed) {
    Testing::TestRuntime rt;
    auto object = Engine::GameObject::Create("b");
    auto button = object->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(button->Click());
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    object->SetActive(false);
    EXPECT_FALSE(button->Click());
    object->SetActive(true);
    EXPECT_TRUE(button->CallOperation("Click"));
    // The direct click and the one called by name count; the two refused clicks add nothing.
    EXPECT_EQ(clicks, 2);
}

}  // namespace
