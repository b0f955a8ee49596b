// The executable on a data folder or content that goes wrong: a save the system cannot read, a
// save folder that takes no file, links where the game's files belong, damaged content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Testing::FacetsExecutable;
using Testing::RunProcess;

bool HasContent() {
    return fs::exists(fs::path(FACETS_BUILD_DIR) / "StreamingAssets" / "Linux");
}

// The game, ended by the system after a minute if it does not end by itself.
Testing::ProcessResult Play(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"60", FacetsExecutable(), "--headless"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunProcess("/usr/bin/timeout", all);
}

nlohmann::json Summary(const Testing::ProcessResult& r) {
    return nlohmann::json::parse(r.out, nullptr, false);
}

// A content folder of links to the built one, with random bytes in place of one bundle.
fs::path ContentDamagedAt(const Testing::TempDir& dir, const std::string& bundle) {
    const fs::path built(FACETS_BUILD_DIR);
    const fs::path content = dir.path() / "content";
    fs::create_directories(content / "StreamingAssets");
    fs::create_directory_symlink(built / "Resources", content / "Resources");
    for (const fs::directory_entry& entry : fs::directory_iterator(built / "StreamingAssets")) {
        const fs::path to = content / "StreamingAssets" / entry.path().filename();
        if (entry.path().filename() == bundle) {
            std::string junk(8192, '\0');
            for (std::size_t i = 0; i < junk.size(); ++i) {
                junk[i] = static_cast<char>((i * 2654435761u) >> 13);
            }
            dir.Write("content/StreamingAssets/" + bundle, junk);
        } else {
            fs::create_symlink(entry.path(), to);
        }
    }
    return content;
}

}  // namespace

TEST(DamagedContent, ThePreloadStopsWithItsMessageAndAHeadlessRunEnds) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    for (const char* bundle : {"Linux", "toolsassets", "level"}) {
        SCOPED_TRACE(bundle);
        Testing::TempDir dir;
        const fs::path content = ContentDamagedAt(dir, bundle);
        const auto r =
            Play({"--content", content.string(), "--data", dir.str() + "/data", "--autoplay=1"});
        ASSERT_EQ(r.exitCode, 0) << "the run ends by itself: " << r.err;
        const auto summary = Summary(r);
        EXPECT_EQ(summary["scene"], "PreloadScene");
        EXPECT_LT(summary["frames"], 180) << "within a few seconds";
        EXPECT_GE(summary["errors"], 1);
        EXPECT_NE(r.err.find("The game's files are damaged ("), std::string::npos) << r.err;
    }
}

// A save the system fails to read (here a link that leads back to itself) is left as it is: the
// run plays on a record of its own, and the next start finds the file as it was.
TEST(SaveOnDisk, ASaveTheSystemCannotReadIsKeptAndTheGamePlaysOn) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    Testing::TempDir data;
    fs::create_symlink("gd.json", data.path() / "gd.json");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const auto r = Play({"--data", data.str(), "--autoplay=1"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto summary = Summary(r);
        EXPECT_EQ(summary["wins"], 1);
        EXPECT_EQ(summary["level"], 2) << "the run's own record";
        EXPECT_EQ(summary["errors"], 1) << r.err;
        EXPECT_NE(r.err.find("cannot be read (Too many levels of symbolic links); it is kept as "
                             "it is and read again at the next start"),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(fs::is_symlink(data.path() / "gd.json"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(data.path() / "gd.json.corrupt")));
    }
}

// Saves that fail are told on the screen, once, in the player's language.
TEST(SaveOnDisk, ASaveThatFailsIsToldOnTheScreen) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    for (const char* lang : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(lang);
        Testing::TempDir data;
        // Something that is no file where the save's temporary file goes.
        fs::create_directories(data.path() / "gd.json.tmp" / "in the way");
        data.Write("show.jsonl",
                   R"({"frame": 150, "layout": ")" + data.str() + R"(/layout.json"})" + "\n");
        const auto r = Play({"--data", data.str(), "--lang", lang, "--frames", "160", "--script",
                             data.str() + "/show.jsonl"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto layout =
            nlohmann::json::parse(Testing::Files::Read(data.path() / "layout.json"));
        std::string shown;
        for (const auto& text : layout["texts"]) {
            if (text["path"] == "StorageBanner/Strip/Message") {
                shown = text["text"];
            }
        }
        const std::string english =
            "Your progress could not be saved: writing it failed. The game keeps trying.";
        EXPECT_EQ(shown, std::string(lang) == "en_US"
                             ? english
                             : "无法保存你的进度：写入失败。游戏会继续尝试。");
    }
}

// Links left where the game writes are neither written through nor followed.
TEST(SaveOnDisk, ALinkAtTheAnalyticsLogIsNotFollowed) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    Testing::TempDir data;
    const auto victim = data.Write("someone-else.txt", "someone else's file\n");
    fs::create_symlink(victim, data.path() / "analytics.jsonl");
    const auto r = Play({"--data", data.str(), "--autoplay=1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Summary(r)["wins"], 1);
    EXPECT_EQ(Testing::Files::Read(victim), "someone else's file\n");
    EXPECT_NE(r.err.find("it is a link, and links are not followed"), std::string::npos) << r.err;
}
