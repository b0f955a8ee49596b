/*
 * Holds scene and template texts to the limits of SceneFileBounds: nesting, numbers of objects and
 * components, listed problems and the memory that loading takes. The fixture's Load first puts a
 * scene named Before in place, then loads the text under test over it and returns the error lines
 * of that second load alone. Chain builds the deeply nested texts, which the scene, template and
 * memory tests share. The other tests write flat texts that go one past a count, so that a single
 * limit is met at a time.
 */
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "HookRecorder.h"
#include "engine/assets/SceneFileBounds.h"
#include "engine/assets/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "support/HeapMeter.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

using Engine::SceneFileBounds;

// One object at the top with a chain of children below it, levels deep, each object named by
// the name maker; the deepest one refers to the top one and the top one to the deepest.
std::string Chain(int levels, const std::function<std::string(int)>& name = {}) {
    std::vector<std::string> names;
    for (int level = 0; level <= levels; ++level) {
        names.push_back(name ? name(level) : fmt::format("n{}", level));
    }
    // For levels = 2 the path is "n0/n1/n2"; the top object's reference carries it, so the file
    // holds every name a second time.
    std::string deepestPath;
    for (const std::string& n : names) {
        deepestPath += (deepestPath.empty() ? "" : "/") + n;
    }
    const auto refer = [](const std::string& path) {
        return fmt::format(
            R"("components": [{{"type": "Test.Recorder", "target": {{"ref": "{}"}}}}])", path);
    };
    // All objects are opened first and closed afterwards with one "]}" each, so building 20000
    // levels takes a loop and no recursion.
    std::string open;
    std::string close;
    for (int level = 0; level <= levels; ++level) {
        const std::string extra = level == 0        ? refer(deepestPath) + ", "
                                  : level == levels ? refer(names[0]) + ", "
                                                    : "";
        open += fmt::format(R"({{"name": "{}", {}"children": [)", names[level], extra);
        close += "]}";
    }
    return R"({"objects": [)" + open + close + "]}";
}

class SceneFileBoundsTest : public ::testing::Test {
protected:
    // The texts name the type "Test.Recorder", which has to be registered before a scene using it
    // is loaded.
    SceneFileBoundsTest() { Testing::RegisterTestTypes(); }

    // Loads the text as scene "S" over a scene that holds "Before"; the error lines.
    std::vector<std::string> Load(const std::string& text) {
        rt.AddScene("Before", R"({"objects": [{"name": "Before"}]})");
        rt.runtime().scenes().LoadSceneNow("Before");
        // Lines logged while "Before" was loading are dropped, so the result speaks of "S" only.
        log.Clear();
        rt.AddScene("S", text);
        loaded = rt.runtime().scenes().LoadSceneNow("S");
        return log.errors();
    }

    // Declared before the runtime, so it is built first and destroyed last and still captures what
    // the runtime logs while it shuts down.
    Testing::LogCapture log;
    Testing::TestRuntime rt;
    bool loaded = false;
};

TEST_F(SceneFileBoundsTest, NestingUpToTheBoundLoadsAndDeeperFilesAreRefusedWholeWithOneLine) {
    struct Case {
        int levels;
        const char* error;  // none: the file loads
    };
    // One level too many still reaches the object check: object n65 opens at JSON depth 3 + 2 * 65
    // = 133 and its reference at 136, below the 160 at which the text itself is refused.
    const Case cases[] = {
        {SceneFileBounds::kMaxDepth, nullptr},
        {SceneFileBounds::kMaxDepth + 1,
         "S.scene.json: objects are nested more than 64 levels deep; the scene is not loaded"},
        // Deep enough to have overflowed the stack of a recursive loader.
        {10000, "S.scene.json: it is nested more than 160 levels deep; the scene is not loaded"},
        {20000, "S.scene.json: it is nested more than 160 levels deep; the scene is not loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} levels of children", c.levels));
        const std::vector<std::string> errors = Load(Chain(c.levels));
        if (!c.error) {
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_TRUE(loaded);
            const auto deepest = Engine::GameObject::Find(fmt::format("n{}", c.levels));
            ASSERT_TRUE(deepest);
            const auto top = Engine::GameObject::Find("n0");
            EXPECT_EQ(top->GetComponent<Testing::Recorder>()->target, deepest);
            EXPECT_EQ(deepest->GetComponent<Testing::Recorder>()->target, top);
            continue;
        }
        // Comparing the whole list also demands that there is no second line.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(Engine::GameObject::Find("Before")) << "the scene before stays";
        EXPECT_FALSE(Engine::GameObject::Find("n0")) << "nothing of the file is built";
    }
}

TEST_F(SceneFileBoundsTest, AFileOfTooManyObjectsOrComponentsIsRefusedBeforeAnythingIsBuilt) {
    std::string objects;
    // The "<=" makes one object more than the bound. They lie side by side, so depth plays no
    // part.
    for (int i = 0; i <= SceneFileBounds::kMaxObjects; ++i) {
        objects += fmt::format(R"({}{{"name": "o{}"}})", i ? "," : "", i);
    }
    EXPECT_EQ(Load(R"({"objects": [)" + objects + "]}"),
              std::vector<std::string>{
                  "S.scene.json: it holds more than 10000 objects; the scene is not loaded"});
    EXPECT_FALSE(Engine::GameObject::Find("o0"));

    std::string components;
    // Again one over the bound, all on a single object, so that only the component count can
    // refuse the file.
    for (int i = 0; i <= SceneFileBounds::kMaxComponents; ++i) {
        components += std::string(i ? "," : "") + R"({"type": "Test.Recorder"})";
    }
    EXPECT_EQ(Load(R"({"objects": [{"name": "Many", "components": [)" + components + "]}]}"),
              std::vector<std::string>{
                  "S.scene.json: it holds more than 40000 components; the scene is not loaded"});
    EXPECT_FALSE(Engine::GameObject::Find("Many"));
}

TEST_F(SceneFileBoundsTest, AFileFullOfProblemsListsTheFirstHundredAndCountsTheRest) {
    std::string keys;
    for (int i = 0; i < 150; ++i) {
        keys += fmt::format(R"(, "k{}": 1)", i);
    }
    const std::vector<std::string> errors = Load(R"({"objects": [{"name": "A")" + keys + "}]}");
    // 150 unknown keys give the first 100 lines and one closing line that counts the other 50.
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors[0], "S.scene.json: A: unknown key \"k0\"");
    EXPECT_EQ(errors[100], "S.scene.json: and 50 more problems");
    EXPECT_TRUE(Engine::GameObject::Find("A")) << "what can be read still loads";
}

TEST_F(SceneFileBoundsTest, ATemplateBeyondTheBoundsIsNoTemplate) {
    std::string error;
    EXPECT_TRUE(
        Engine::Template::Parse("ok", R"({"name": "a", "children": [{"name": "b"}]})", error));
    // The cut drops the 13 characters of the opening wrapper and the final "]}", 15 in all, which
    // leaves the node n0 with everything below it.
    const std::string deep = Chain(SceneFileBounds::kMaxDepth + 1);
    // A template is one node: the chain without the scene's wrapping.
    const std::string node = deep.substr(std::string(R"({"objects": [)").size(),
                                         deep.size() - std::string(R"({"objects": []})").size());
    EXPECT_FALSE(Engine::Template::Parse("deep", node, error));
    EXPECT_EQ(error, "objects are nested more than 64 levels deep");
    // The length is passed because a plain C string would end at the NUL. The object takes bytes 0
    // to 12, so the NUL is byte 13, and "junk" makes 18.
    EXPECT_FALSE(Engine::Template::Parse("nul", std::string("{\"name\": \"a\"}\0junk", 18), error));
    EXPECT_EQ(error, "not valid JSON (a NUL byte at byte 13)");
}

// Loading keeps no copy of every object's path: memory stays a small multiple of the file,
// however deep its objects lie and however long their names are.
TEST_F(SceneFileBoundsTest, LoadingMemoryGrowsWithTheFileNotWithItsDepthTimesItsSize) {
    ASSERT_TRUE(Testing::HeapMeter::Available()) << "the meter measures in every build";
    const std::string longName(16 * 1024, 'x');
    // The 65 names appear once as names and once in the deepest path, and the top one again in the
    // last reference: 131 long names, about 2.1 MB. Sixteen times that is 2096 names, still below
    // the 2145 that whole paths would take.
    const std::string text = Chain(SceneFileBounds::kMaxDepth,
                                   [&](int level) { return fmt::format("{}{}", longName, level); });
    std::size_t peak = 0;
    {
        // The text is built before the meter starts, and the peak is copied out before the meter
        // goes.
        Testing::HeapMeter meter;
        EXPECT_TRUE(Load(text).empty());
        peak = meter.PeakBytes();
    }
    EXPECT_TRUE(loaded);
    // Paths kept whole would take 65 * 66 / 2 names, 33 times the file.
    EXPECT_LT(peak, 16 * text.size()) << "peak " << peak << " bytes for a file of " << text.size();
    // A lower limit as well, since a meter that reads zero would pass the check above.
    EXPECT_GT(peak, text.size()) << "the meter sees what reading the file takes";
}

}  // namespace
