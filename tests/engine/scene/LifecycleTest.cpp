/*
 * Pins down the order of component hooks over the life of objects: loading, activation, enabling,
 * reparenting, destruction and instantiation. Most of it is a table in which each case acts on the
 * same small running scene and lists the exact hook lines this must cause. Separate tests cover
 * templates, objects that survive a scene load, and a hook that throws. All of them read the
 * shared hook log, so it is cleared after set-up and before the part under test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HookRecorder.h"
#include "engine/assets/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Testing::HookLog;
using Testing::Recorder;
using Testing::TestRuntime;

// P and K are active with enabled recorders, Off is an inactive object, and Q is an active object
// whose recorder is disabled. This gives one example of each state the cases start from.
const char* kParentAndChildren = R"({"objects": [
  {"name": "P", "components": [{"type": "Test.Recorder"}], "children": [
    {"name": "K", "components": [{"type": "Test.Recorder"}]},
    {"name": "Off", "active": false, "components": [{"type": "Test.Recorder"}]}
  ]},
  {"name": "Q", "components": [{"type": "Test.Recorder", "enabled": false}]}
]})";

// Finds inactive objects too, as the cases using "Off" need. If no object has the name the handle
// stays unset, which the cases use to check that an object is gone.
Handle<GameObject> Named(const std::string& name) {
    Handle<GameObject> found;
    Engine::Runtime::Current().world().VisitHierarchy([&](GameObject& o) {
        if (o.name() == name) {
            found = Engine::MakeHandle(&o);
            return false;
        }
        return true;
    });
    return found;
}

// The expected lines cover just what happens inside act, including the frames it steps.
struct LifecycleCase {
    const char* name;
    std::function<void(TestRuntime&)> act;
    std::vector<std::string> expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, RunsHooksInOrder) {
    Testing::RegisterTestTypes();
    Testing::LogCapture log;
    TestRuntime rt;
    rt.AddScene("S", kParentAndChildren);
    rt.runtime().scenes().LoadSceneNow("S");
    // The first frame runs Start and the first Update, so each case begins with a scene that is
    // already going and an empty log.
    rt.Step();
    HookLog().clear();
    GetParam().act(rt);
    EXPECT_EQ(HookLog(), GetParam().expected);
    EXPECT_TRUE(log.errors().empty());
}

const LifecycleCase kCases[] = {
    {"SceneLoad",
     [](TestRuntime& rt) {
         // A single step covers the whole change: every old OnDisable, then every old OnDestroy,
         // then Awake and OnEnable of the new objects, their Starts and their first Updates.
         rt.runtime().scenes().LoadScene("S");
         rt.Step();
     },
     // Off was never active, so it never awoke and gets no destroy hook; Q awoke though
     // disabled.
     {"P.OnDisable", "K.OnDisable", "P.OnDestroy", "K.OnDestroy", "Q.OnDestroy", "P.Awake",
      "P.OnEnable", "K.Awake", "K.OnEnable", "Q.Awake", "P.Start", "K.Start", "P.Update",
      "K.Update"}},
    {"NextFrameOnlyUpdates", [](TestRuntime& rt) { rt.Step(); }, {"P.Update", "K.Update"}},
    {"DisableParentThenEnable",
     [](TestRuntime& rt) {
         Named("P")->SetActive(false);
         // This frame adds no line, since P is inactive and K with it. After reactivation OnEnable
         // comes again, but Awake and Start do not.
         rt.Step();
         Named("P")->SetActive(true);
         rt.Step();
     },
     {"P.OnDisable", "K.OnDisable", "P.OnEnable", "K.OnEnable", "P.Update", "K.Update"}},
    {"FirstActivationAwakesThenStartsNextFrame",
     [](TestRuntime& rt) {
         Named("Off")->SetActive(true);
         // Off awakes during activation and starts in this frame. Its Start comes before the
         // Updates of P and K, as pending Starts run ahead of all Updates.
         rt.Step();
     },
     {"Off.Awake", "Off.OnEnable", "Off.Start", "P.Update", "K.Update", "Off.Update"}},
    {"DisabledComponentEnabledLater",
     [](TestRuntime& rt) {
         // Q awoke when the scene was loaded, so OnEnable and Start are all it still lacks.
         Named("Q")->GetComponent<Recorder>()->SetEnabled(true);
         rt.Step();
     },
     {"Q.OnEnable", "Q.Start", "P.Update", "K.Update", "Q.Update"}},
    {"DestroyParentAtEndOfFrame",
     [](TestRuntime& rt) {
         GameObject::Destroy(Named("P"));
         EXPECT_TRUE(Named("P")) << "still there until the frame ends";
         // P and K get one more Update in the frame that removes them; the disable and destroy
         // hooks follow at its end.
         rt.Step();
         EXPECT_FALSE(Named("P"));
         EXPECT_FALSE(Named("K"));
     },
     {"P.Update", "K.Update", "P.OnDisable", "K.OnDisable", "P.OnDestroy", "K.OnDestroy"}},
    {"DestroyDuringUpdateStillUpdatesThatFrame",
     [](TestRuntime& rt) {
         // P updates before K, so K is already marked for destruction when its own turn comes and
         // still gets it. In the second step the callback runs again, Named gives an unset handle,
         // and Destroy accepts that without logging an error.
         Named("P")->GetComponent<Recorder>()->onUpdate = [](Recorder&) {
             GameObject::Destroy(Named("K"));
         };
         rt.Step();
         rt.Step();
     },
     {"P.Update", "K.Update", "K.OnDisable", "K.OnDestroy", "P.Update"}},
    {"DestroyComponentKeepsObject",
     [](TestRuntime& rt) {
         // The handle is to the component, so its object K stays and merely loses the recorder.
         GameObject::Destroy(Handle<Engine::Component>(Named("K")->GetComponent<Recorder>()));
         rt.Step();
         EXPECT_TRUE(Named("K"));
         EXPECT_FALSE(Named("K")->GetComponent<Recorder>());
         rt.Step();
     },
     {"P.Update", "K.Update", "K.OnDisable", "K.OnDestroy", "P.Update"}},
    {"ReparentUnderInactiveDisables",
     [](TestRuntime& rt) {
         // K was active by itself but now has an inactive parent, so it is disabled and gets no
         // Update. It is not destroyed.
         Named("K")->transform().SetParent(&Named("Off")->transform());
         rt.Step();
     },
     {"K.OnDisable", "P.Update"}},
    {"AddComponentToActiveObjectRunsAwakeAndEnableAtOnce",
     [](TestRuntime& rt) {
         Handle<GameObject> fresh = GameObject::Create("N");
         fresh->AddComponent<Recorder>();
         // A marker in the same log: Awake and OnEnable before it show that they ran inside
         // AddComponent, while Start waits for the step.
         HookLog().push_back("added");
         rt.Step();
     },
     {"N.Awake", "N.OnEnable", "added", "N.Start", "P.Update", "K.Update", "N.Update"}},
};

// The case name becomes part of the test name, so googletest requires it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(LifecycleInstantiate, WholeTreeAwakesBeforeInstantiateReturns) {
    Testing::RegisterTestTypes();
    TestRuntime rt;
    std::string error;
    auto tmpl = Engine::Template::Parse("box", R"({"name": "Box",
        "components": [{"type": "Test.Recorder"}],
        "children": [{"name": "Lid", "components": [{"type": "Test.Recorder"}]}]})",
                                        error);
    ASSERT_TRUE(tmpl) << error;
    HookLog().clear();
    Handle<GameObject> box = GameObject::Instantiate(tmpl);
    ASSERT_TRUE(box);
    // Each object is awoken and enabled before its children are, and no Start runs until the next
    // frame.
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"Box.Awake", "Box.OnEnable", "Lid.Awake", "Lid.OnEnable"}));
    HookLog().clear();
    rt.Step();
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"Box.Start", "Lid.Start", "Box.Update", "Lid.Update"}));
    // Two copies of one template are independent trees.
    Handle<GameObject> second = GameObject::Instantiate(tmpl);
    EXPECT_NE(second, box);
    EXPECT_TRUE(second->transform().Find("Lid"));
}

TEST(LifecycleSurvivors, ObjectsMarkedToSurviveStayAcrossLoads) {
    Testing::RegisterTestTypes();
    TestRuntime rt;
    rt.AddScene("A", R"({"objects": [{"name": "Local"}]})");
    rt.AddScene("B", R"({"objects": []})");
    rt.runtime().scenes().LoadSceneNow("A");
    Handle<GameObject> keeper = GameObject::Create("Keeper");
    Handle<GameObject> child = GameObject::Create("Child");
    child->transform().SetParent(&keeper->transform());
    GameObject::DontDestroyOnLoad(child);  // marks its root
    // Fetched before the load, so that the handle can be seen to go false when scene A is
    // replaced. Keeper and Child are kept together, though the mark was requested through the
    // child.
    Handle<GameObject> local = Named("Local");
    rt.runtime().scenes().LoadScene("B");
    rt.Step();
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(child);
    EXPECT_FALSE(local);
    EXPECT_EQ(rt.runtime().scenes().activeSceneName(), "B");
}

TEST(LifecycleFailures, AFailingHookIsLoggedAndTheFrameGoesOn) {
    Testing::RegisterTestTypes();
    Testing::LogCapture log;
    TestRuntime rt;
    Handle<GameObject> a = GameObject::Create("A");
    Handle<GameObject> b = GameObject::Create("B");
    // Fail throws from inside A's Update. B comes after A in the frame, so its Update shows that
    // the exception did not stop the rest.
    a->AddComponent<Recorder>()->onUpdate = [](Recorder& r) { r.Fail(); };
    b->AddComponent<Recorder>();
    // Drops the Awake and OnEnable lines that AddComponent has just written.
    HookLog().clear();
    rt.Step();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update"}));
    ASSERT_EQ(log.errors().size(), 1u);
    // The message combines the type name, the hook, the object's name and the text of the
    // exception.
    EXPECT_EQ(log.errors()[0], "Test.Recorder.Update on 'A' failed: deliberate failure");
}

}  // namespace
