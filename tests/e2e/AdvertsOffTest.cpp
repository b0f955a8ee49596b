#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

// What a player who pays for no adverts sees: the banner goes the moment the purchase completes
// and no screen shows one afterwards, in this run or any later one.

namespace {

namespace fs = std::filesystem;

std::string Line(std::uint64_t frame, const std::string& what) {
    return fmt::format(R"({{"frame": {}, {}}})", frame, what) + "\n";
}

class AdvertsOff : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(FACETS_BUILD_DIR) / "StreamingAssets" / "Linux")) {
            GTEST_SKIP() << "this build makes no content";
        }
    }

    // Runs the script headless on the test's record, the same day every time.
    nlohmann::json Play(const std::string& script, std::vector<std::string> args = {}) {
        data_.Write("script.jsonl", script);
        args.insert(args.end(), {"--headless", "--frames", "3000", "--data", data_.str(), "--lang",
                                 "en_US", "--clock", "2026-12-22T10:00:00", "--store", "ok",
                                 "--script", data_.str() + "/script.jsonl"});
        const auto r = Testing::RunProcess(Testing::FacetsExecutable(), args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const auto summary = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_EQ(summary["errors"], 0) << r.err;
        EXPECT_EQ(r.err.find("nothing to tap"), std::string::npos) << r.err;
        return summary;
    }
    std::string Layout(std::uint64_t frame, const std::string& name) const {
        return Line(frame, fmt::format(R"("layout": "{}")", (data_.path() / name).string()));
    }
    // Whether the report shows anything of the banner.
    bool Banner(const std::string& name) const {
        const auto report = nlohmann::json::parse(Testing::Files::Read(data_.path() / name));
        for (const char* kind : {"buttons", "texts"}) {
            for (const nlohmann::json& e : report[kind]) {
                if (e["path"].get<std::string>().rfind("HouseAdBanner", 0) == 0) {
                    return true;
                }
            }
        }
        return false;
    }

    Testing::TempDir data_;
};

TEST_F(AdvertsOff, ThePurchaseTakesTheBannerOffAtOnceAndNoLaterStartShowsOne) {
    std::string buy;
    buy += Line(130, R"("tap": "PlayBtn")");
    buy += Line(180, R"("key": "back")");
    buy += Layout(200, "select.json");
    buy += Line(210, R"("tap": "ShopBtn")");
    buy += Line(250, R"("tap": "BuyBtn")");
    buy += Line(270, R"("tap": "ConfirmBtn")");
    // The payment takes half a second; its answer reaches the game a frame later.
    buy += Layout(298, "paying.json");
    buy += Layout(303, "bought.json");
    buy += Line(310, R"("quit": true)");
    Play(buy);
    EXPECT_TRUE(Banner("select.json")) << "a player with adverts sees the banner";
    EXPECT_TRUE(Banner("paying.json"));
    EXPECT_FALSE(Banner("bought.json")) << "gone the moment the purchase completed";

    // Every later start: the level select and a level show none.
    std::string again;
    again += Line(130, R"("tap": "PlayBtn")");
    again += Line(180, R"("key": "back")");
    again += Layout(200, "select-again.json");
    again += Line(201, R"("quit": true)");
    Play(again);
    EXPECT_FALSE(Banner("select-again.json"));
    Play(Layout(100, "battle.json") + Line(101, R"("quit": true)"),
         {"--scene", "BattleScene", "--level", "1"});
    EXPECT_FALSE(Banner("battle.json"));
}

}  // namespace
