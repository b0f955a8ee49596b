/*
 * Checks the parameter sets that go with analytics events, comparing them as JSON text so that the
 * order of the keys counts as well as their values. RecordVersion, RecordLevel and RecordAd refill
 * one shared dictionary and return a reference to it, while RecordAdInto fills a dictionary the
 * caller owns. The level and place last given are kept apart from both. The last test sends events
 * through the analytics service and reads back what the in-memory analytics recorded.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "gateways/AnalysisParams.h"
#include "gateways/KVPair.h"
#include "services/Analytics.h"

namespace {

using Game::AnalysisParams;
using Services::AnalyticsParameters;

std::string Json(const AnalyticsParameters& p) {
    return p.ToJson().dump();
}

std::string Ver() {
    return "\"ver\":\"" + Engine::Application::version() + "\"";
}

TEST(KVPair, KeepsItsKeyAndReplacesItsValue) {
    Game::KVPair<std::string, Services::AnalyticsValue> pair("level", 1);
    pair.SetValue(std::string("twelve"));
    EXPECT_EQ(pair.Key(), "level");
    EXPECT_EQ(std::get<std::string>(pair.Value()), "twelve");
}

TEST(AnalysisParams, BuildersRefillTheSharedDictionaryInOrder) {
    EXPECT_EQ(Json(AnalysisParams::RecordVersion()), "{" + Ver() + "}");
    EXPECT_EQ(Json(AnalysisParams::RecordLevel(12)), "{" + Ver() + ",\"level\":12}");
    EXPECT_EQ(Json(AnalysisParams::RecordAd("main_coin_ad", 31)),
              "{" + Ver() + ",\"place\":\"main_coin_ad\",\"level\":31}");
    // Comparing addresses shows that both calls return the same object, so a result held from one
    // call changes with the next.
    EXPECT_EQ(&AnalysisParams::RecordVersion(), &AnalysisParams::RecordLevel(2))
        << "one shared dictionary";

    // The longer set goes in first, so a builder that did not clear the dictionary would leave
    // place behind.
    AnalysisParams::RecordAd("tips_ad", 7);
    EXPECT_EQ(Json(AnalysisParams::RecordVersion()), "{" + Ver() + "}");
    EXPECT_EQ(Json(AnalysisParams::RecordLevel(8)), "{" + Ver() + ",\"level\":8}");
}

TEST(AnalysisParams, RecordAdIntoFillsTheCallersDictionaryAndLeavesTheSharedOneAlone) {
    // Held by reference, so the check after RecordAdInto would see a change made to the shared
    // dictionary.
    const AnalyticsParameters& shared = AnalysisParams::RecordLevel(4);
    AnalyticsParameters own;
    // A key no builder sets: its absence below shows that the caller's dictionary is emptied
    // before it is filled.
    own.Set("stale", true);
    AnalysisParams::RecordAdInto(own, "tips_ad", 9);
    EXPECT_EQ(Json(own), "{" + Ver() + ",\"place\":\"tips_ad\",\"level\":9}");
    EXPECT_EQ(Json(shared), "{" + Ver() + ",\"level\":4}");
    EXPECT_EQ(Json(AnalysisParams::RecordLevel(5)), "{" + Ver() + ",\"level\":5}");
}

// The level and place pairs keep the last value given, by whichever builder gave it.
TEST(AnalysisParams, TheKeptLevelAndPlaceAreTheLastGiven) {
    using Services::AnalyticsValue;
    AnalyticsParameters own;
    AnalysisParams::RecordAd("main_coin_ad", 31);
    EXPECT_EQ(AnalysisParams::KeptPlace(), AnalyticsValue(std::string("main_coin_ad")));
    EXPECT_EQ(AnalysisParams::KeptLevel(), AnalyticsValue(31));
    // Filling the caller's dictionary also replaces the kept pairs, though it leaves the shared
    // dictionary alone.
    AnalysisParams::RecordAdInto(own, "tips_ad", 9);
    EXPECT_EQ(AnalysisParams::KeptPlace(), AnalyticsValue(std::string("tips_ad")));
    EXPECT_EQ(AnalysisParams::KeptLevel(), AnalyticsValue(9));
    AnalysisParams::RecordLevel(4);
    AnalysisParams::RecordVersion();
    EXPECT_EQ(AnalysisParams::KeptPlace(), AnalyticsValue(std::string("tips_ad")))
        << "RecordLevel and RecordVersion leave the place";
    EXPECT_EQ(AnalysisParams::KeptLevel(), AnalyticsValue(4));
}

// The seven events of the game, sent as the screens send them.
TEST(AnalysisParams, TheGamesEventsCarryExactlyTheirParameters) {
    // Made before the first event, since its constructor installs the analytics that records them.
    Testing::AdsWorld w;
    const std::string ver = Engine::Application::version();
    AnalyticsParameters own;

    Services::Analytics::CustomEvent("tips_coins", AnalysisParams::RecordLevel(12));
    Services::Analytics::CustomEvent("remove_virtual_shape", AnalysisParams::RecordLevel(3));
    Services::Analytics::AdStart(true, AnalysisParams::RecordAd("tips_ad", 3));
    // One dictionary serves both completions; each call refills it, so tips_ad does not carry over
    // into the main_coin_ad event.
    Services::Analytics::AdComplete(true, AnalysisParams::RecordAdInto(own, "tips_ad", 3));
    Services::Analytics::AdStart(true, AnalysisParams::RecordAd("main_coin_ad", 31));
    Services::Analytics::AdComplete(true, AnalysisParams::RecordAdInto(own, "main_coin_ad", 31));
    Services::Analytics::LevelUp(6, AnalysisParams::RecordVersion());

    const std::string v = "\"ver\":\"" + ver + "\"";
    const std::vector<std::string> expected = {
        R"({"event":"custom","name":"tips_coins","params":{)" + v + R"(,"level":12}})",
        R"({"event":"custom","name":"remove_virtual_shape","params":{)" + v + R"(,"level":3}})",
        R"({"event":"ad_start","params":{"rewarded":true,)" + v +
            R"(,"place":"tips_ad","level":3}})",
        R"({"event":"ad_complete","params":{"rewarded":true,)" + v +
            R"(,"place":"tips_ad","level":3}})",
        R"({"event":"ad_start","params":{"rewarded":true,)" + v +
            R"(,"place":"main_coin_ad","level":31}})",
        R"({"event":"ad_complete","params":{"rewarded":true,)" + v +
            R"(,"place":"main_coin_ad","level":31}})",
        R"({"event":"level_up","params":{"new_level_index":6,)" + v + "}}",
    };
    const auto events = w.analytics->events();
    // Stops the test on a different count, as the loop below indexes expected by the number of
    // events.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].ToJsonLine(), expected[i]);
        EXPECT_FALSE(events[i].params.Contains("network"));
        EXPECT_FALSE(events[i].params.Contains("placement_id"));
    }
}

}  // namespace
