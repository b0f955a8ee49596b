/*
 * Turns small structs into JSON and back through Record, and checks the exact text, the values and
 * the error messages. A struct takes part by a static Reflect that binds names to members through
 * a RecordBuilder; the same list serves writing and reading, and nested structs bring their own.
 * Reading fills an object that already holds values, so what the text leaves out stays as it was,
 * and a failed read must change nothing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Record.h"

namespace {

using Engine::Record;
using Engine::RecordBuilder;

// Used both as a nested field and as the element of a list.
struct Point {
    int row = 0;
    int col = 0;
    static void Reflect(RecordBuilder<Point>& r) {
        r.Field("row", &Point::row).Field("col", &Point::col);
    }
};

// Holds one field of each kind the reader tells apart. The defaults differ from zero where
// possible, so that a field wrongly reset would show.
struct Profile {
    int Coin = 100;
    bool MusicEnable = true;
    std::string Name = "player";
    float Ratio = 0.5f;
    std::vector<int> Scores;
    Point Home;
    static void Reflect(RecordBuilder<Profile>& r) {
        // The order of these calls is the order of the keys in the written text.
        r.Field("Coin", &Profile::Coin)
            .Field("MusicEnable", &Profile::MusicEnable)
            .Field("Name", &Profile::Name)
            .Field("Ratio", &Profile::Ratio)
            .Field("Scores", &Profile::Scores)
            .Field("Home", &Profile::Home);
    }
};

TEST(Record, WritesFieldsByNameInDeclarationOrderCompact) {
    Profile p;
    p.Scores = {3, 1};
    p.Home = {2, 5};
    EXPECT_EQ(Record::ToJson(p),
              R"({"Coin":100,"MusicEnable":true,"Name":"player","Ratio":0.5,"Scores":[3,1],)"
              R"("Home":{"row":2,"col":5}})");
}

TEST(Record, ReadsByNameKeepingDefaultsForMissingKeysAndIgnoringUnknownOnes) {
    Profile p;
    ASSERT_TRUE(Record::FromJson(R"({"Name": "ann", "Extra": [1, 2], "Home": {"col": 7}})", p));
    EXPECT_EQ(p.Name, "ann");
    EXPECT_EQ(p.Coin, 100);
    EXPECT_TRUE(p.MusicEnable);
    // A nested object is merged like the outer one: col is given, row keeps its default.
    EXPECT_EQ(p.Home.col, 7);
    EXPECT_EQ(p.Home.row, 0);
    // A written record reads back to the same values.
    Profile q;
    q.Coin = -3;
    q.Scores = {9};
    Profile r;
    ASSERT_TRUE(Record::FromJson(Record::ToJson(q), r));
    EXPECT_EQ(Record::ToJson(r), Record::ToJson(q));
}

TEST(Record, ABadTextFailsAsAWholeAndLeavesTheTargetUntouched) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Errors name the path to the value, with list positions counted from 0, so Scores/1 is the
    // second element. 2147483648 is one above the largest 32-bit value. In the case with both Name
    // and Coin the good field comes first, and it still must not be stored.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{", "not valid JSON"},
        {"\xff\xfe garbage", "not valid JSON"},
        {"[]", "expected an object, got []"},
        {R"({"Coin": "many"})", "Coin: expected a 32-bit integer, got \"many\""},
        {R"({"Name": "ok", "Coin": 1.5})", "Coin: expected a 32-bit integer, got 1.5"},
        {R"({"Coin": 2147483648})", "Coin: expected a 32-bit integer, got 2147483648"},
        {R"({"MusicEnable": 0})", "MusicEnable: expected true or false, got 0"},
        {R"({"Scores": [1, "x"]})", "Scores/1: expected a 32-bit integer, got \"x\""},
        {R"({"Home": {"row": null}})", "Home/row: expected a 32-bit integer, got null"},
    };
    for (const Case& c : cases) {
        Profile p;
        // A value that is neither the default nor in any of the texts, so a partial read would be
        // noticed.
        p.Name = "before";
        std::string error;
        EXPECT_FALSE(Record::FromJson(c.text, p, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(p.Name, "before") << c.text;
        EXPECT_EQ(p.Coin, 100) << c.text;
    }
}

TEST(Record, ReadsAListOfRecordsAndTheFullIntegerRange) {
    std::vector<Point> points;
    // The top level may be a list as well. The empty object becomes a Point with its defaults.
    ASSERT_TRUE(Record::FromJson(R"([{"row": -2147483648, "col": 2147483647}, {}])", points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].row, -2147483648);
    EXPECT_EQ(points[0].col, 2147483647);
    EXPECT_EQ(points[1].row, 0);
}

}  // namespace

namespace {

TEST(Record, ADeeplyNestedValueIsRefusedWithoutRecursingThroughIt) {
    // 100,000 lists inside each other: a reader or message that recursed through them could
    // exhaust the stack. The error therefore gives only the kind and the outer count, 1 value, and
    // not the text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    Profile p;
    std::string error;
    EXPECT_FALSE(Record::FromJson(R"({"Scores": [)" + deep + "]}", p, &error));
    EXPECT_EQ(error, "Scores/0: expected a 32-bit integer, got a list of 1 value");
    EXPECT_FALSE(Record::FromJson(R"({"Name": )" + deep + "}", p, &error));
    EXPECT_EQ(error, "Name: expected a string, got a list of 1 value");
}

// An empty optional is written as null and not left out, so both keys are present in every text.
struct Placement {
    std::optional<float> size;
    std::optional<Point> at;
    static void Reflect(RecordBuilder<Placement>& r) {
        r.Field("size", &Placement::size).Field("at", &Placement::at);
    }
};

TEST(Record, AnOptionalValueStaysNoneUnlessGivenAndNullMakesItNoneAgain) {
    struct Case {
        const char* json;
        std::optional<float> size;
        bool at;
        const char* written;
    };
    const Case cases[] = {
        {R"({})", std::nullopt, false, R"({"size":null,"at":null})"},
        {R"({"size": 2.5})", 2.5f, false, R"({"size":2.5,"at":null})"},
        {R"({"at": {"col": 3}})", std::nullopt, true, R"({"size":null,"at":{"row":0,"col":3}})"},
        {R"({"size": null, "at": null})", std::nullopt, false, R"({"size":null,"at":null})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Placement p;
        ASSERT_TRUE(Record::FromJson(c.json, p));
        EXPECT_EQ(p.size, c.size);
        EXPECT_EQ(p.at.has_value(), c.at);
        EXPECT_EQ(Record::ToJson(p), c.written);
    }
    // A value of the wrong kind is refused and leaves what was there.
    Placement p;
    // Set beforehand, so that a failed read which cleared the optional would be seen.
    p.size = 1.0f;
    EXPECT_FALSE(Record::FromJson(R"({"size": "big"})", p));
    EXPECT_EQ(p.size, 1.0f);
}

}  // namespace
