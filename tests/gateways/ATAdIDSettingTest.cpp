/*
 * Checks how the advert settings are read from JSON and served through Instance(). Parse turns
 * text into settings, or into nothing plus a reason; Instance() reads the resource, logs a
 * malformed one as an error and keeps the settings once it has them. AdsWorld supplies the
 * resource: its default text, the text passed to it, or none for nullopt.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AdsFixture.h"
#include "gateways/ATAdIDSetting.h"

namespace {

using Game::ATAdIDSetting;

TEST(ATAdIDSetting, TheShippedSettingsHoldEveryId) {
    Testing::AdsWorld w;
    const auto s = ATAdIDSetting::Instance();
    ASSERT_TRUE(s);
    for (const std::string* field :
         {&s->appKey, &s->appID, &s->bannerID, &s->interstitialID,
          &s->interstitialSceneIDS.win_pass_scene, &s->interstitialSceneIDS.restart_scene,
          &s->videoID, &s->videoSceneIDS.revival_scene, &s->videoSceneIDS.getItem_scene,
          &s->videoSceneIDS.doubleSign_scene}) {
        EXPECT_FALSE(field->empty());
    }
    EXPECT_EQ(s->bannerID, "facets_banner_main");
    EXPECT_STREQ(s->kind(), "settings");
}

TEST(ATAdIDSetting, MissingKeysStayEmptyAndAWrongTypeFailsTheText) {
    std::string error;
    // An unknown key such as "extra" is ignored, and a key missing inside a nested object is
    // treated like one missing at the top.
    auto partial = ATAdIDSetting::Parse(
        R"({"videoID": "v", "videoSceneIDS": {"revival_scene": "r"}, "extra": 1})", error);
    ASSERT_TRUE(partial) << error;
    EXPECT_EQ(partial->videoID, "v");
    EXPECT_EQ(partial->videoSceneIDS.revival_scene, "r");
    EXPECT_TRUE(partial->appKey.empty());
    EXPECT_TRUE(partial->videoSceneIDS.getItem_scene.empty());

    // A reason names the key, with a slash before a nested one, and quotes the value found. A JSON
    // array and broken JSON share one reason.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"appID": 17})", "appID: expected a string, got 17"},
        {R"({"interstitialSceneIDS": {"restart_scene": false}})",
         "interstitialSceneIDS/restart_scene: expected a string, got false"},
        {R"(["appID"])", "not a JSON object"},
        {"{appID", "not a JSON object"},
    };
    for (const auto& [text, reason] : bad) {
        EXPECT_FALSE(ATAdIDSetting::Parse(text, error)) << text;
        EXPECT_EQ(error, reason);
    }
}

TEST(ATAdIDSetting, AnUnreadableFileIsAnErrorAndNoSettings) {
    Testing::AdsWorld w(R"({"appID": 17})");
    EXPECT_FALSE(ATAdIDSetting::Instance());
    ASSERT_EQ(w.log.errors().size(), 1u);
    // The logged line may hold more than Parse's reason, hence a search instead of an equality
    // check.
    EXPECT_NE(w.log.errors()[0].find("appID: expected a string"), std::string::npos)
        << w.log.errors()[0];
}

TEST(ATAdIDSetting, AccessTriesAgainUntilFoundAndThenKeepsTheSettings) {
    Testing::AdsWorld w(std::nullopt);
    EXPECT_FALSE(ATAdIDSetting::Instance());
    EXPECT_TRUE(w.log.entries().empty()) << "a missing resource is not logged here";
    // The earlier miss must not be remembered: the file appears while the world is already
    // running, and the next access has to find it.
    const auto file = w.dir.Write("Resources/ATAdIDSetting.asset.json", R"({"appID": "a"})");
    const auto found = ATAdIDSetting::Instance();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->appID, "a");
    // With the file gone, the last access can be answered only from the settings kept in memory.
    std::filesystem::remove(file);
    EXPECT_EQ(ATAdIDSetting::Instance(), found);
}

}  // namespace
