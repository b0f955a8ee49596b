/*
 * Checks how analytics events become lines of JSON in a log file, how the log is read back, and
 * which service receives an event. FileAnalytics appends one line per event and answers false when
 * it could not. AnalyticsLog reads such a file and counts the lines it has to skip, which lets the
 * failure tests prove that no half line is left behind. The static Analytics calls pass events on
 * to the service installed in the current run and return false when there is none.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "services/Analytics.h"
#include "services/AnalyticsLog.h"
#include "services/FileAnalytics.h"
#include "support/FaultyFileSystem.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"
#include "support/services/MemoryAnalytics.h"

namespace {

using Services::AnalyticsParameters;

// The last line is returned even without a line end, so a line cut short still counts as one.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Sets the entries one by one, so they are written in the order given here.
AnalyticsParameters Params(std::initializer_list<AnalyticsParameters::Entry> entries) {
    AnalyticsParameters p;
    for (const auto& [key, value] : entries) {
        p.Set(key, value);
    }
    return p;
}

TEST(AnalyticsParameters, KeepsFirstSetOrderAndReplacesInPlace) {
    AnalyticsParameters p;
    p.Set("ver", std::string("1.0.0"));
    p.Set("level", 3);
    // Replaces the value but keeps the place: "ver" still comes first in the output, now as 2.0.
    p.Set("ver", std::string("2.0"));
    p.Set("ok", true);
    p.Set("rate", 0.5);
    EXPECT_EQ(p.ToJson().dump(), R"({"ver":"2.0","level":3,"ok":true,"rate":0.5})");
    EXPECT_TRUE(p.Contains("level"));
    EXPECT_FALSE(p.Contains("place"));
}

TEST(FileAnalytics, AppendsOneLinePerEventInTheLogFormat) {
    Testing::TempDir dir;
    const auto path = dir.path() / "data" / "analytics.jsonl";
    // An earlier event is in the file already, to show that opening the log adds to it and does
    // not start it afresh.
    dir.Write("data/analytics.jsonl",
              "{\"event\":\"custom\",\"name\":\"earlier\",\"params\":{}}\n");
    Services::FileAnalytics file(path.string());
    const auto ver = std::string("1.0.0");
    EXPECT_TRUE(file.CustomEvent("tips_coins", Params({{"ver", ver}, {"level", 12}})));
    EXPECT_TRUE(file.AdStart(true, Params({{"ver", ver}, {"place", "tips_ad"}, {"level", 3}})));
    // The event's own fields, rewarded, network and placement_id, come before the parameters
    // passed in, and the expected line below fixes that order.
    EXPECT_TRUE(file.AdComplete(true, Params({{"ver", ver}, {"place", "tips_ad"}, {"level", 3}}),
                                "house", "facets_rewarded_main"));
    EXPECT_TRUE(file.LevelUp(6, Params({{"ver", ver}})));
    EXPECT_EQ(
        ReadLines(path),
        (std::vector<std::string>{
            R"({"event":"custom","name":"earlier","params":{}})",
            R"({"event":"custom","name":"tips_coins","params":{"ver":"1.0.0","level":12}})",
            R"({"event":"ad_start","params":{"rewarded":true,"ver":"1.0.0","place":"tips_ad","level":3}})",
            R"({"event":"ad_complete","params":{"rewarded":true,"network":"house","placement_id":"facets_rewarded_main","ver":"1.0.0","place":"tips_ad","level":3}})",
            R"({"event":"level_up","params":{"new_level_index":6,"ver":"1.0.0"}})"}));
}

TEST(FileAnalytics, AFileThatCannotBeWrittenIsReportedOnceAndTriedAgain) {
    Testing::LogCapture log;
    Testing::TempDir dir;
    // A plain file takes the name of the log's folder, so the path cannot be opened and the system
    // reports ENOTDIR.
    dir.Write("blocker", "a file where the folder should be");
    Services::FileAnalytics file((dir.path() / "blocker" / "analytics.jsonl").string());
    EXPECT_FALSE(file.LevelUp(2, {}));
    EXPECT_FALSE(file.LevelUp(3, {}));
    // Two events were lost but one error was logged, so a lasting fault does not fill the log.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("cannot be written"), std::string::npos);
    // The system's reason, and what it means for the events.
    EXPECT_NE(log.errors()[0].find(std::strerror(ENOTDIR)), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("events are dropped"), std::string::npos);

    // With the blocker gone, the same object makes the folder and writes. The file holds one line
    // because the two failed events were dropped, not kept for later.
    std::filesystem::remove(dir.path() / "blocker");
    EXPECT_TRUE(file.LevelUp(4, {}));
    EXPECT_EQ(ReadLines(dir.path() / "blocker" / "analytics.jsonl").size(), 1u);
}

TEST(FileAnalytics, LinesFromManyThreadsStayWhole) {
    Testing::TempDir dir;
    const auto path = dir.path() / "analytics.jsonl";
    Services::FileAnalytics file(path.string());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&file, t] {
            for (int i = 0; i < 250; ++i) {
                // The padding makes every line over 200 bytes long, so threads writing into each
                // other's lines would be likely to show.
                file.CustomEvent("e" + std::to_string(t),
                                 Params({{"n", i}, {"pad", std::string(200, 'x')}}));
            }
        });
    }
    // All writers have to finish before the file is read, or the count could fall short.
    for (auto& t : threads) {
        t.join();
    }
    const auto lines = ReadLines(path);
    // 4 threads with 250 events each. The count catches lost or merged lines, the parsing below
    // broken ones.
    ASSERT_EQ(lines.size(), 1000u);
    for (const std::string& line : lines) {
        // With exceptions switched off, a bad line gives a discarded value, and the failure
        // message can show the line.
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    }
}

TEST(Analytics, SendsToTheServiceInstalledInTheRunOrNowhere) {
    // The test holds a share of its own, so the events can still be read after the run has ended.
    auto memory = std::make_shared<Services::MemoryAnalytics>();
    // Sending without a run is harmless and returns false, while installing without one throws.
    EXPECT_FALSE(Services::Analytics::CustomEvent("x", {})) << "no run";
    EXPECT_THROW(Services::Analytics::Install(memory), std::logic_error) << "no run to install in";
    {
        Testing::TestRuntime run;
        EXPECT_FALSE(Services::Analytics::CustomEvent("x", {})) << "nothing installed";
        Services::Analytics::Install(memory);
        EXPECT_EQ(Services::Analytics::Service(), memory);
        EXPECT_TRUE(Services::Analytics::AdStart(true, Params({{"level", 1}})));
    }
    // The service went with its run: the next one starts without it.
    Testing::TestRuntime next;
    EXPECT_FALSE(Services::Analytics::Service());
    EXPECT_FALSE(Services::Analytics::AdStart(true, Params({{"level", 2}})));
    // Only the event with level 1 arrived; the one sent in the second run went nowhere.
    ASSERT_EQ(memory->events().size(), 1u);
    EXPECT_EQ(memory->events()[0].ToJsonLine(),
              R"({"event":"ad_start","params":{"rewarded":true,"level":1}})");
}

TEST(FileAnalytics, AnEventAfterALastLineCutByACrashStartsOnALineOfItsOwn) {
    Testing::TempDir dir;
    // The text stops in the middle of a key and has no line end, as a write broken off would leave
    // it.
    const auto path = dir.Write("analytics.jsonl", "{\"event\":\"custom\",\"name\":\"a\",\"pa");
    Services::FileAnalytics file(path.string());
    // The line end has to be added before the new event. Otherwise both would share one line and
    // the new event would be lost with the broken one.
    EXPECT_TRUE(file.LevelUp(6, {}));
    EXPECT_EQ(ReadLines(path),
              (std::vector<std::string>{"{\"event\":\"custom\",\"name\":\"a\",\"pa",
                                        R"({"event":"level_up","params":{"new_level_index":6}})"}));
    const Services::AnalyticsLog::Contents log = Services::AnalyticsLog::Read(path.string());
    EXPECT_EQ(log.events.size(), 1u);
    // The broken piece stays in the file as it was, and the reader skips it and counts it.
    EXPECT_EQ(log.skipped, 1u);
}

TEST(FileAnalytics, ALinkAtTheLogIsNotFollowed) {
    Testing::LogCapture log;
    Testing::TempDir dir;
    const auto elsewhere = dir.Write("elsewhere", "someone else's file\n");
    // The target exists and could be written, so a refusal can only be due to the link.
    std::filesystem::create_symlink(elsewhere, dir.path() / "analytics.jsonl");
    Services::FileAnalytics file((dir.path() / "analytics.jsonl").string());
    EXPECT_FALSE(file.LevelUp(2, {}));
    EXPECT_FALSE(file.LevelUp(3, {}));
    // The target keeps its text, so nothing was appended through the link on either try.
    EXPECT_EQ(Testing::Files::Read(elsewhere), "someone else's file\n");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("it is a link, and links are not followed"), std::string::npos)
        << log.errors()[0];
}

// Every step of an append failing: the log holds whole lines only, the reader finds every
// event that was sent successfully, and the next event goes through.
TEST(FileAnalytics, AnAppendFailingAtAnyStepLeavesWholeLinesOnly) {
    using Op = Testing::FaultyFileSystem::Op;
    struct Case {
        const char* what;
        Op op;
        int error;
        // With 1, the first write gets through and the second fails, so the fault strikes inside a
        // line.
        int after;  // calls that go through first
    };
    const Case cases[] = {
        {"opening", Op::Open, EMFILE, 0},
        {"asking the size", Op::Stat, EIO, 0},
        {"reading the last byte", Op::ReadAt, EIO, 0},
        {"a full disk at once", Op::Write, ENOSPC, 0},
        {"a full disk after a short write", Op::Write, ENOSPC, 1},
        {"a failing disk after a short write", Op::Write, EIO, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::LogCapture log;
        Testing::TempDir dir;
        const auto path = dir.Write("analytics.jsonl", "{\"event\":\"custom\",\"name\":\"old\"}\n");
        auto fs = Testing::FaultyFileSystem::Make(dir.str());
        // Short writes spread one event over several calls. Without them a line could go out in a
        // single write, and the last two rows would have no middle to fail in.
        fs->CutWrites("analytics.jsonl", 7, -1);
        // Fails once and then works again, so the event named "after" finds a working disk.
        fs->Fail(c.op, "analytics.jsonl", c.error, 1, c.after);
        Services::FileAnalytics file(path.string(), fs);
        // The padding makes the event long enough to need several short writes. It answers false,
        // so nothing of it may remain in the file.
        EXPECT_FALSE(file.CustomEvent("lost", Params({{"pad", std::string(40, 'x')}})));
        EXPECT_TRUE(file.CustomEvent("after", {}));
        EXPECT_EQ(log.errors().size(), 1u);
        const Services::AnalyticsLog::Contents read = Services::AnalyticsLog::Read(path.string());
        // A remnant of the lost line would be counted here. Zero skipped and two events mean the
        // log went back to its last whole line before the next append.
        EXPECT_EQ(read.skipped, 0u) << Testing::Files::Read(path);
        ASSERT_EQ(read.events.size(), 2u);
        EXPECT_EQ(read.events[0]["name"], "old");
        EXPECT_EQ(read.events[1]["name"], "after");
    }
}

TEST(AnalyticsLog, SkipsAndCountsTheLinesThatAreNoEvent) {
    // Fifty nested arrays are well-formed JSON, so the depth alone is what gets the line refused.
    const std::string deep = std::string(50, '[') + std::string(50, ']');
    // The length 8 is given for the byte line because it contains a zero, at which a plain string
    // would end. The line of spaces is one byte over the limit, and the final event has no line
    // end but must still be read.
    const std::string text = std::string("{\"event\":\"custom\",\"name\":\"a\"}\n") +
                             "{\"event\":\"cust\n" +               // cut by a crash
                             "\n" +                                // an empty line
                             "[1,2]\n" +                           // no object
                             "{\"name\":\"no kind\"}\n" +          // no event text
                             "{\"event\":" + deep + "}\n" +        // too deep
                             std::string("\xff\xfe\0junk\n", 8) +  // bytes
                             std::string(Services::AnalyticsLog::kMaxLineBytes + 1, ' ') + "\n" +
                             "{\"event\":\"level_up\",\"params\":{\"new_level_index\":3}}";
    const Services::AnalyticsLog::Contents log = Services::AnalyticsLog::Parse(text);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0]["name"], "a");
    EXPECT_EQ(log.events[1]["params"]["new_level_index"], 3);
    // The six are the cut line, the array, the object without an event, the deep one, the bytes
    // and the overlong line.
    EXPECT_EQ(log.skipped, 6u) << "an empty line is no line at all";
    EXPECT_TRUE(log.problem.empty());

    Testing::TempDir dir;
    // A file that does not exist reads as an empty log and does not throw.
    EXPECT_TRUE(Services::AnalyticsLog::Read(dir.str() + "/none.jsonl").events.empty());
}

}  // namespace
