/*
 * Checks that a daily record survives being written as JSON text and read back, and that damaged
 * text is mended or refused. A read gives either data with a list of mends, or no data and a
 * problem text. Days are integers in the data and calendar dates in the text, with day 1 being
 * 2000-01-01. The streak is held against the days won, so damage in one field can lower another.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/DailyRecord.h"

namespace {

using Game::DailyData;
using Game::DailyRecord;

// The result is dereferenced without a check, so pass only dates that exist.
int Day(const char* date) {
    return *DailyRecord::DayOf(date);
}

TEST(DailyRecord, WritesDatesAndReadsThemBack) {
    DailyData data;
    data.streak = 2;
    data.streakEnd = Day("2026-12-22");
    data.since = Day("2026-12-01");
    data.won = {Day("2026-12-19"), Day("2026-12-21"), Day("2026-12-22")};
    const std::string text = DailyRecord::Write(data);
    EXPECT_EQ(text, R"({"streak":2,"last":"2026-12-22","since":"2026-12-01","won":["2026-12-19",)"
                    R"("2026-12-21","2026-12-22"]})");
    const DailyRecord::Result read = DailyRecord::Read(text);
    ASSERT_TRUE(read.data);
    EXPECT_TRUE(read.mends.empty());
    EXPECT_EQ(read.data->streak, 2);
    EXPECT_EQ(read.data->streakEnd, data.streakEnd);
    EXPECT_EQ(read.data->since, data.since);
    EXPECT_EQ(read.data->won, data.won);
    // A new record: no day yet.
    EXPECT_EQ(DailyRecord::Write(DailyData{}), R"({"streak":0,"last":null,"since":null,"won":[]})");
    EXPECT_TRUE(DailyRecord::Read(DailyRecord::Write(DailyData{})).mends.empty());
    EXPECT_EQ(DailyRecord::DateOf(1), "2000-01-01");
    EXPECT_EQ(DailyRecord::DayOf("2000-01-01"), 1);
}

TEST(DailyRecord, MendsADamagedValueAndKeepsTheRest) {
    const struct {
        const char* text;
        const char* field;  // the mend, or "" for none
        int streak;
        std::size_t won;
    } cases[] = {
        {R"({"streak":9,"last":"2026-12-22","won":["2026-12-21","2026-12-22"]})", "streak", 2, 2},
        {R"({"streak":-3,"last":"2026-12-22","won":["2026-12-22"]})", "streak", 0, 1},
        {R"({"streak":"two","last":"2026-12-22","won":["2026-12-22"]})", "streak", 0, 1},
        {R"({"streak":1,"last":"2026-12-22","won":["2026-12-22","22.12.2026",7,"2026-02-30"]})",
         "won", 1, 1},
        {R"({"streak":1,"last":"2026-12-22","won":"2026-12-22"})", "won", 0, 0},
        {R"({"streak":1,"last":"someday","won":["2026-12-22"]})", "last", 0, 1},
        {R"({"streak":1,"last":"2026-12-21","won":["2026-12-22"]})", "streak", 0, 1},
        {R"({"streak":1,"last":"2026-12-22","won":["2026-12-22"],"more":{"a":1}})", "", 1, 1},
        {R"({})", "", 0, 0},
    };
    // The first row claims 9 but holds just two consecutive days up to `last`, so its streak
    // becomes 2. A `last` that is not among the days won leaves a streak of 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DailyRecord::Result read = DailyRecord::Read(c.text);
        ASSERT_TRUE(read.data);
        // A lost `won` list also takes the streak to 0, so only the first mend is pinned down.
        if (*c.field) {
            ASSERT_FALSE(read.mends.empty());
            EXPECT_EQ(read.mends.front().field, c.field);
        } else {
            EXPECT_TRUE(read.mends.empty());
        }
        EXPECT_EQ(read.data->streak, c.streak);
        EXPECT_EQ(read.data->won.size(), c.won);
    }
}

TEST(DailyRecord, ATextThatIsNoRecordGivesNone) {
    // The filler alone is kMaxBytes long, so the characters around it push well-formed JSON over
    // the limit.
    const std::string tooLarge = "{\"won\":[\"" + std::string(DailyRecord::kMaxBytes, 'x') + "\"]}";
    // The explicit length 13 covers the 12 characters of a good record and the NUL after it, which
    // a plain C string would drop.
    for (const std::string& text :
         {std::string(), std::string("[1,2]"), std::string("{\"streak\":"),
          std::string("{\"streak\":1}\0", 13), tooLarge}) {
        SCOPED_TRACE(text.substr(0, 40));
        const DailyRecord::Result read = DailyRecord::Read(text);
        EXPECT_FALSE(read.data);
        EXPECT_FALSE(read.problem.empty());
    }
}

TEST(DailyRecord, KeepsTheNewestDaysWonWithinItsBound) {
    DailyData data;
    // Inserts ten days too many, starting at 9001. The oldest ten, 9001 to 9010, must go, which
    // leaves 9011 as the smallest.
    for (int day = 1; day <= static_cast<int>(DailyRecord::kMaxWon) + 10; ++day) {
        data.won.insert(day + 9000);
    }
    const DailyRecord::Result read = DailyRecord::Read(DailyRecord::Write(data));
    ASSERT_TRUE(read.data);
    EXPECT_EQ(read.data->won.size(), DailyRecord::kMaxWon);
    EXPECT_EQ(*read.data->won.begin(), 9011);
}

}  // namespace
