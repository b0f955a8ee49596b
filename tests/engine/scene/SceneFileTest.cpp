/*
 * Loads scene and template files written as JSON text and checks the objects, field values,
 * references, assets and events that come out, along with the exact line logged for each mistake.
 * The fixture writes two templates into a temporary content folder and points the application at
 * it; a test then loads its scene through Load and finds the results with Root, or instantiates a
 * template directly. Mistakes inside an object are expected to cost only the part they touch,
 * while a text that is no scene at all leaves the running scene alone.
 */
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Testing::Recorder;

// Looks only at the top objects of the active scene, not at children, and returns the first with
// that name. The result is an empty handle when there is none, so tests assert it before using it.
Handle<GameObject> Root(const std::string& name) {
    for (const auto& root : Engine::Runtime::Current().world().activeScene().GetRootGameObjects()) {
        if (root->name() == name) {
            return root;
        }
    }
    return {};
}

class SceneFile : public ::testing::Test {
protected:
    SceneFile() {
        // The members already exist when this body runs, so the temporary folder has a path to
        // hand over. Types are registered before a test can load a file that names them.
        Testing::RegisterTestTypes();
        Engine::Application::Settings settings;
        settings.contentPath = content.str();
        Engine::Application::Configure(settings);
        // Every test uses the same asset paths in a folder of its own, so a template cached by an
        // earlier test must not answer for "prefabs/box" here.
        Engine::Resources::ClearCache();
        // The reference and the event target inside the template are paths that begin at its own
        // root, "Box", not at a scene object.
        content.Write("Resources/prefabs/box.prefab.json", R"({"name": "Box",
            "components": [{"type": "Test.Recorder", "target": {"ref": "Box/Lid"},
                            "prefab": {"template": "prefabs/lid"},
                            "clicked": [{"target": "Box/Lid", "type": "Test.Recorder",
                                         "op": "Bump"}]}],
            "children": [{"name": "Lid", "components": [{"type": "Test.Recorder"}]}]})");
        content.Write("Resources/prefabs/lid.prefab.json", R"({"name": "Lid"})");
    }
    // Runs before the members are destroyed, so the cache is emptied while the runtime and the
    // folder still exist.
    ~SceneFile() override { Engine::Resources::ClearCache(); }

    // Loads the scene text as "S" and returns the error lines it logged.
    std::vector<std::string> Load(const std::string& text) {
        // Drops the lines of earlier loads, so the result belongs to this text alone.
        log.Clear();
        rt.AddScene("S", text);
        rt.runtime().scenes().LoadSceneNow("S");
        return log.errors();
    }

    Testing::TempDir content;
    Testing::LogCapture log;
    Testing::TestRuntime rt;
};

TEST_F(SceneFile, LoadsTheTreeWithValuesReferencesAssetsAndEvents) {
    // "Root" refers to "Other", which comes later in the file, so references can be resolved only
    // once all objects exist.
    const auto errors = Load(R"({"objects": [
      {"name": "Root", "components": [{"type": "Test.Recorder", "counter": 3, "speed": 2.5,
          "flag": true, "label": "hi", "offset": [1, 2, 3], "numbers": [4, 5],
          "target": {"ref": "Root/Child"}, "peer": {"ref": "Other"},
          "prefab": {"template": "prefabs/box"},
          "clicked": [{"target": "Other", "type": "Test.Recorder", "op": "Bump"}],
          "valueChanged": [{"target": "Other", "type": "Test.Recorder", "op": "Add"},
                           {"target": "Other", "type": "Test.Recorder", "op": "Say", "arg": "fixed"}]}],
       "children": [{"name": "Child", "layer": "Box", "tag": "_UICanvas", "position": [1, 2],
                     "rotation": 30, "scale": [2, 2]}]},
      {"name": "Other", "components": [{"type": "Test.Recorder", "enabled": false}]}
    ]})");
    // The front() in the message is evaluated only when the check fails, so an empty list does no
    // harm.
    EXPECT_TRUE(errors.empty()) << errors.front();

    Handle<Recorder> root = Root("Root")->GetComponent<Recorder>();
    Handle<Recorder> other = Root("Other")->GetComponent<Recorder>();
    ASSERT_TRUE(root && other);
    EXPECT_EQ(root->counter, 3);
    EXPECT_FLOAT_EQ(root->speed, 2.5f);
    EXPECT_TRUE(root->flag);
    EXPECT_EQ(root->label, "hi");
    EXPECT_EQ(root->offset, (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(root->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(root->peer, other);
    // The component starts disabled, yet the events invoked below still reach it.
    EXPECT_FALSE(other->enabled());
    ASSERT_TRUE(root->target);
    const GameObject& child = *root->target;
    EXPECT_EQ(child.name(), "Child");
    EXPECT_EQ(child.layer(), Engine::LayerMask::NameToLayer("Box"));
    EXPECT_EQ(child.tag(), "_UICanvas");
    // Two numbers are enough for a position or a scale: the missing z becomes 0 for a position and
    // 1 for a scale.
    EXPECT_EQ(child.transform().localPosition(), (Engine::Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(child.transform().localRotation(), 30);
    EXPECT_EQ(child.transform().localScale(), (Engine::Vector3{2, 2, 1}));
    ASSERT_TRUE(root->prefab);

    // The click bumps the counter of "Other" to 1, then the value 4 goes to Add, which makes 5.
    // Say has an argument of its own in the file, so the label becomes "fixed" and not the invoked
    // value.
    root->clicked.Invoke();
    root->valueChanged.Invoke(4);
    EXPECT_EQ(other->counter, 5);
    EXPECT_EQ(other->label, "fixed");
}

TEST_F(SceneFile, ReferencesInsideATemplateLeadToEachNewCopy) {
    auto box = Engine::Resources::Load<Engine::Template>("prefabs/box");
    ASSERT_TRUE(box);
    Handle<GameObject> first = GameObject::Instantiate(box);
    Handle<GameObject> second = GameObject::Instantiate(box);
    const Handle<Recorder> a = first->GetComponent<Recorder>();
    const Handle<Recorder> b = second->GetComponent<Recorder>();
    // The expected handle comes from the copy's own child, so a reference that led to the template
    // or to the other copy would fail.
    EXPECT_EQ(a->target, Handle<GameObject>(&first->transform().Find("Lid")->gameObject()));
    EXPECT_EQ(b->target, Handle<GameObject>(&second->transform().Find("Lid")->gameObject()));
    EXPECT_NE(a->target, b->target);
    // Assets are shared; events lead to the copy's own objects.
    ASSERT_TRUE(a->prefab);
    // Both copies hold the same loaded template, because an asset reference is not remapped for
    // each copy the way an object reference is.
    EXPECT_EQ(a->prefab, b->prefab);
    a->clicked.Invoke();
    // Only the first copy's event was invoked; a counter of 1 on the second would mean that the
    // copies share an event target.
    EXPECT_EQ(a->target->GetComponent<Recorder>()->counter, 1);
    EXPECT_EQ(b->target->GetComponent<Recorder>()->counter, 0);
}

TEST_F(SceneFile, ABadTemplateIsReportedOnceByItsFileAndTheRestOfItLoads) {
    content.Write("Resources/prefabs/bad.prefab.json", R"({"name": "Bad",
        "components": [{"type": "Test.Recorder", "speeed": 2, "label": "kept"}]})");
    // The log is compared only after two copies were made, so one line proves that the mistake is
    // reported on loading and not again for each copy.
    log.Clear();
    auto bad = Engine::Resources::Load<Engine::Template>("prefabs/bad");
    ASSERT_TRUE(bad);
    for (int i = 0; i < 2; ++i) {
        const Handle<GameObject> copy = GameObject::Instantiate(bad);
        ASSERT_TRUE(copy);
        // The misspelt field is skipped, while the valid one beside it reaches every copy.
        EXPECT_EQ(copy->GetComponent<Recorder>()->label, "kept");
    }
    EXPECT_EQ(log.errors(), std::vector<std::string>{
                                "bad.prefab.json: Bad/Test.Recorder: unknown field \"speeed\""});
}

// One case of the parameterized test below. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct BadFile {
    const char* name;
    const char* components;  // the components of object "Root", which also has a child "Kid"
    std::vector<std::string> errors;
};

class SceneFileProblems : public SceneFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneFileProblems, EachProblemIsOneLineAndTheRestLoads) {
    // The case's components come first and a comma follows them, so a case must supply at least
    // one. The good recorder after them shows that loading goes on past the mistake.
    const std::string text = std::string(R"({"objects": [{"name": "Root", "components": [)") +
                             GetParam().components +
                             R"(, {"type": "Test.Recorder", "label": "kept"}],
                                "children": [{"name": "Kid"}]}]})";
    EXPECT_EQ(Load(text), GetParam().errors);
    Handle<GameObject> root = Root("Root");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->transform().Find("Kid"));
    // A bad recorder may still be created with its valid fields, so there can be two; the good one
    // is last in the file and therefore last here.
    const auto recorders = root->GetComponents<Recorder>();
    ASSERT_FALSE(recorders.empty());
    EXPECT_EQ(recorders.back()->label, "kept");
}

// The expected lines name the file, the object path, the component, the field and, for an event,
// the listener's index from 0, as in "clicked/0". Values are not converted: 1 is no boolean. A
// path that leaves the content folder gets the same answer as a missing asset.
const BadFile kBadFiles[] = {
    {"UnknownType",
     R"({"type": "Test.Nope"})",
     {"S.scene.json: Root: unknown component type Test.Nope"}},
    {"UnknownField",
     R"({"type": "Test.Recorder", "speeed": 2})",
     {"S.scene.json: Root/Test.Recorder: unknown field \"speeed\""}},
    {"WrongType",
     R"({"type": "Test.Recorder", "counter": "many", "flag": 1})",
     {"S.scene.json: Root/Test.Recorder/counter: expected a 32-bit integer, got \"many\"",
      "S.scene.json: Root/Test.Recorder/flag: expected true or false, got 1"}},
    {"DanglingReference",
     R"({"type": "Test.Recorder", "target": {"ref": "Root/Nobody"}})",
     {"S.scene.json: Root/Test.Recorder/target: reference \"Root/Nobody\" resolves to nothing"}},
    {"ReferenceWithoutThatComponent",
     R"({"type": "Test.Recorder", "peer": {"ref": "Root/Kid"}})",
     {"S.scene.json: Root/Test.Recorder/peer: \"Root/Kid\" has no Test.Recorder"}},
    {"MissingAsset",
     R"({"type": "Test.Recorder", "prefab": {"template": "prefabs/none"}})",
     {"S.scene.json: Root/Test.Recorder/prefab: template \"prefabs/none\" was not found"}},
    {"AssetPathLeavingTheFolder",
     R"({"type": "Test.Recorder", "prefab": {"template": "../../etc/passwd"}})",
     {"S.scene.json: Root/Test.Recorder/prefab: template \"../../etc/passwd\" was not found"}},
    {"EventToAnUnknownOperation",
     R"({"type": "Test.Recorder", "clicked": [{"target": "Root", "type": "Test.Recorder", "op": "Jump"}]})",
     {"S.scene.json: Root/Test.Recorder/clicked/0: Test.Recorder has no operation named Jump"}},
};

// Names each instance after its case, so a failure shows "UnknownType" instead of an index.
INSTANTIATE_TEST_SUITE_P(Cases, SceneFileProblems, ::testing::ValuesIn(kBadFiles),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(SceneFile, BadNodeValuesAreReportedWithTheirPath) {
    const auto errors = Load(R"({"objects": [
      {"name": "A", "layer": "Nowhere", "tag": "Nope", "scale": "big", "colour": 1,
       "children": [{"name": "B", "active": "yes"}]}]})");
    // The lines don't follow the order of keys in the file: "colour" is written last but reported
    // first. The child's line comes after its parent's and carries the path "A/B".
    EXPECT_EQ(errors,
              (std::vector<std::string>{"S.scene.json: A: unknown key \"colour\"",
                                        "S.scene.json: A: unknown tag \"Nope\"",
                                        "S.scene.json: A: unknown layer \"Nowhere\"",
                                        "S.scene.json: A: \"scale\" must be [x, y] or [x, y, z]",
                                        "S.scene.json: A/B: \"active\" must be true or false"}));
    EXPECT_TRUE(Root("A"));
}

TEST_F(SceneFile, AFileThatIsNoSceneLeavesTheCurrentSceneInPlace) {
    Load(R"({"objects": [{"name": "Stays"}]})");
    // The text is broken off and starts with an array, and gives a single line.
    EXPECT_EQ(Load("[1, 2"),
              std::vector<std::string>{"S.scene.json: not a scene file (expected a JSON object)"});
    EXPECT_TRUE(Root("Stays"));
    EXPECT_FALSE(rt.runtime().scenes().LoadSceneNow("Missing"));
    // This load bypasses the fixture's Load, so the log still holds the line from above and only
    // the last one counts.
    EXPECT_EQ(log.errors().back(),
              "Scene 'Missing' couldn't be loaded: there is no scene file of that name");
}

}  // namespace

namespace {

TEST_F(SceneFile, EnumFieldsReadByNameIncludingTheImageKind) {
    // The image's kind has the key "imageType" although the member is called type, since "type"
    // already names the component in a file.
    const auto errors = Load(R"({"objects": [{"name": "Panel", "components": [
        {"type": "Engine.RectTransform"}, {"type": "Engine.Image", "imageType": "Sliced"}]}]})");
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Root("Panel")->GetComponent<Engine::Image>()->type, Engine::Image::Type::Sliced);
}

}  // namespace
