/*
 * Reads the shipped configuration and then texts that break AbConfig's limits on count, length,
 * size and nesting. A refused text must give its reason and leave the caller's config as it was.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "screens/AbConfig.h"
#include "support/Files.h"

namespace {

using Game::AbConfig;

TEST(AbConfig, TheShippedConfigurationReads) {
    AbConfig config;
    std::string error;
    ASSERT_TRUE(
        AbConfig::Read(Testing::Files::Source("content/resources/AbConfig.json"), config, error))
        << error;
    EXPECT_EQ(config.audioAbName, "audio");
    EXPECT_EQ(config.abNames, (std::vector<std::string>{"level", "levelgen", "audio", "tris"}));
    EXPECT_EQ(config.cacheAbNames, std::vector<std::string>{"tris"});
}

TEST(AbConfig, AConfigurationBeyondItsBoundsIsRefusedWhole) {
    std::string many;
    // The <= adds one name too many: b0 to b64 are 65 names against a limit of 64.
    for (std::size_t i = 0; i <= AbConfig::kMaxNames; ++i) {
        many += fmt::format("{}\"b{}\"", i ? "," : "", i);
    }
    const std::string longName(AbConfig::kMaxNameLength + 1, 'x');
    struct Case {
        std::string text;
        std::string error;
    };
    // The text with the NUL is built with a length because the literal alone would end at byte 22,
    // as valid JSON. The 200 brackets are well within the size limit, so only their depth can be
    // refused.
    const std::vector<Case> cases = {
        {R"({"abNames": [)" + many + "]}", "abNames lists 65 bundles, more than 64"},
        {R"({"cacheAbNames": [")" + longName + "\"]}",
         "cacheAbNames holds a name of 256 characters, more than 255"},
        {R"({"audioAbName": ")" + longName + "\"}",
         "audioAbName is 256 characters long, more than 255"},
        {std::string("{\"abNames\": [\"level\"]}\0junk", 26),
         "not valid JSON (a NUL byte at byte 22)"},
        {std::string(70 * 1024, ' '), "it holds 71680 bytes, more than 65536"},
        {std::string(100, '[') + std::string(100, ']'), "it is nested more than 8 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        AbConfig config;
        // A marker that survives the call shows that nothing was copied into config before the
        // refusal.
        config.audioAbName = "untouched";
        std::string error;
        EXPECT_FALSE(AbConfig::Read(c.text, config, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(config.audioAbName, "untouched");
    }
    AbConfig config;
    std::string error;
    // A string where a list belongs is refused too; its wording is left open here.
    EXPECT_FALSE(AbConfig::Read(R"({"abNames": "level"})", config, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
