/*
 * Checks services that need little or no scene: choosing a language from a locale, converting ISO
 * text to seconds since 2000 and back, a clock that follows game time, and project settings. The
 * settings are shared state, so their case resets them at its start and end.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/LayerMask.h"
#include "platform/LocalClock.h"
#include "platform/ProjectSettings.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Application;
using Engine::LocalClock;
using Engine::SystemLanguage;

TEST(Application, SystemLanguageFromTheLocale) {
    // Chinese is split by script or region: Hans, CN, SG and a bare zh are simplified, Hant, TW
    // and HK traditional. "C" counts as English, an empty locale as Other.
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

TEST(LocalClock, ParsesAndFormatsLocalTimesAsSecondsSince2000) {
    EXPECT_EQ(LocalClock::ParseIso("2000-01-01T00:00:00"), 0.0);
    EXPECT_EQ(LocalClock::ParseIso("2000-01-02 00:00"), 86400.0);
    EXPECT_EQ(LocalClock::ParseIso("1999-12-31T00:00:00"), -86400.0);
    EXPECT_EQ(LocalClock::ParseIso("2024-02-29"), LocalClock::FromCivil(2024, 2, 29));
    // In turn: a day, a month and an hour out of range, a zone suffix, a word and an empty text.
    // None gives a value.
    for (const char* bad : {"2026-02-30T10:00:00", "2026-13-01", "2026-12-22T24:00:00",
                            "2026-12-22T10:00:00Z", "tomorrow", ""}) {
        EXPECT_FALSE(LocalClock::ParseIso(bad)) << bad;
    }
    EXPECT_EQ(LocalClock::FormatIso(*LocalClock::ParseIso("2026-12-22T10:05:09")),
              "2026-12-22T10:05:09");
    // One second before 2000 falls on the previous day, so negative times must round down to the
    // day.
    EXPECT_EQ(LocalClock::FormatIso(-1.0), "1999-12-31T23:59:59");
}

TEST(LocalClock, RunsOnWithGameTimeFromWhereItWasSet) {
    Testing::TestRuntime rt;
    LocalClock::Set(1000.0);
    // 120 frames take the clock from 1000 to 1002, which makes a frame 1/60 s.
    rt.Step(120);
    EXPECT_NEAR(LocalClock::Now(), 1002.0, 1e-6);
    LocalClock::Set(0.0);
    EXPECT_NEAR(LocalClock::Now(), 0.0, 1e-9);
}

TEST(ProjectSettings, LoadsTagsLayersAndScenesOrRefusesABadText) {
    Engine::ProjectSettings::Reset();
    std::string error;
    ASSERT_TRUE(Engine::ProjectSettings::Load(
        R"({"tags": ["_UICanvas"], "layers": {"9": "Shape"}, "scenes": ["A", "B"]})", error))
        << error;
    EXPECT_TRUE(Engine::ProjectSettings::HasTag("_UICanvas"));
    // Known although the text does not list it.
    EXPECT_TRUE(Engine::ProjectSettings::HasTag("Untagged"));
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Shape"), 9);
    // Shape is layer 9 and Default layer 0, so the mask is 512 | 1 = 513; the unknown name adds no
    // bit.
    EXPECT_EQ(Engine::LayerMask::GetMask({"Shape", "Default", "Nope"}), (1 << 9) | 1);
    EXPECT_EQ(Engine::ProjectSettings::scenes(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(Engine::ProjectSettings::Load(R"({"layers": {"40": "Far"}})", error));
    EXPECT_EQ(error, "bad layer entry \"40\"");
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Shape"), 9) << "a refused text changes nothing";
    Engine::ProjectSettings::Reset();
}

}  // namespace
