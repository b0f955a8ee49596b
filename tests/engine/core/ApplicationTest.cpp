/*
 * Checks how a locale name is turned into a language, and how project settings are loaded from
 * JSON into state shared by the whole process.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/LayerMask.h"

namespace {

using Engine::Application;
using Engine::SystemLanguage;

// For Chinese the region or script picks the writing: TW, HK and Hant give traditional, the other
// forms here simplified. An encoding suffix such as .UTF-8 changes nothing, "C" counts as English,
// and an empty locale is Other.
TEST(Application, SystemLanguageFromTheLocale) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"en_US", SystemLanguage::English},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"fr_FR", SystemLanguage::Other},
        {"", SystemLanguage::Other},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(Application::LanguageFromLocale(locale), language) << locale;
    }
}

TEST(ProjectSettings, LoadsTagsLayersAndScenesOrRefusesABadText) {
    // The settings are static, so the test starts from a reset and ends with one; otherwise its
    // layers and tags would reach other tests in the process.
    Engine::ProjectSettings::Reset();
    std::string error;
    ASSERT_TRUE(Engine::ProjectSettings::Load(
        R"({"tags": ["_UICanvas"], "layers": {"9": "Shape"}, "scenes": ["A", "B"]})", error))
        << error;
    EXPECT_TRUE(Engine::ProjectSettings::HasTag("_UICanvas"));
    EXPECT_TRUE(Engine::ProjectSettings::HasTag("Untagged"));
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Shape"), 9);
    // Shape is bit 9 and Default bit 0, so the mask is 512 + 1 = 513; the unknown name adds no
    // bit.
    EXPECT_EQ(Engine::LayerMask::GetMask({"Shape", "Default", "Nope"}), (1 << 9) | 1);
    EXPECT_EQ(Engine::ProjectSettings::scenes(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(Engine::ProjectSettings::Load(R"({"layers": {"40": "Far"}})", error));
    EXPECT_EQ(error, "bad layer entry \"40\"");
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Shape"), 9) << "a refused text changes nothing";
    Engine::ProjectSettings::Reset();
}

}  // namespace
