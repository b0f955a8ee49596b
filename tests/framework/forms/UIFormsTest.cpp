/*
 * Drives popup forms through a test runtime: JSON text becomes a template, UIManager opens it
 * under the canvas, and the tests check the list of forms, the sibling order, the shared mask and
 * the time of destruction. The Forms fixture prepares what opening needs, in order: registered
 * types, clips and a bundle, the cached mask template, and a loaded scene with a tagged canvas.
 * UIManager and UIMaskManager are reached through GetInstance, so each test and each table row
 * builds its own fixture. Steps of the runtime let starts, clips and destruction take effect. The
 * last test checks NodeHelper on plain objects without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/input/InputService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkTypes.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/forms/BackKeyButton.h"
#include "framework/forms/BaseUIForm.h"
#include "framework/forms/CloseFormButton.h"
#include "framework/forms/InOutAnimation.h"
#include "framework/forms/NodeHelper.h"
#include "framework/forms/PopFormButton.h"
#include "framework/forms/UIManager.h"
#include "framework/forms/UIMaskManager.h"
#include "support/ContentDir.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

// A form that records its start, as a game form with its own start hook does.
class StartingForm : public TOOLS::BaseUIForm {
    // The quoted name is what a template's "type" must say to get this class.
    ENGINE_COMPONENT(StartingForm, TOOLS::BaseUIForm, "Test.StartingForm")

public:
    int started = 0;

protected:
    void Start() override {
        // This override does not call the base's Start, so it stretches the form itself; without
        // this line the form would keep the template's width of 400.
        ResetInsetAndSize();
        ++started;
    }
};
ENGINE_DEFINE_COMPONENT(StartingForm)

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using TOOLS::BaseUIForm;
using TOOLS::UIFormLucencyType;
using TOOLS::UIManager;
using TOOLS::UIMaskManager;

// Canvas() finds the canvas by its tag. Hud is an ordinary sibling that the mask has to be placed
// above.
const char* kCanvasScene = R"({"objects": [
    {"name": "Canvas", "tag": "_UICanvas", "components": [{"type": "Engine.Canvas"}],
     "children": [{"name": "Hud", "components": [{"type": "Engine.RectTransform"},
                                                 {"type": "Engine.Image"}]}]}]})";

// A form template: a 400 x 300 panel with the form component and the given children.
std::string FormText(const std::string& name, const std::string& uiType,
                     const std::string& children = "",
                     const std::string& type = "TOOLS.BaseUIForm") {
    // The arguments are pasted in as they are: uiType must be a whole JSON object, children a
    // comma-separated list of objects without brackets, and type a bare name, since its quotes are
    // added here.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "Engine.RectTransform", "sizeDelta": [400, 300], "anchoredPosition": [30, 40]},
        {"type": "Engine.Image"},
        {"type": ")" +
           type + R"(", "uiType": )" + uiType + R"(}],
        "children": [)" +
           children + "]}";
}

// Builds the object for FormText's uiType argument: "PopUP", "Normal", "Lucency" gives
// {"formType": "PopUP", "showMode": "Normal", "lucencyType": "Lucency"}.
std::string UiType(const char* formType, const char* showMode, const char* lucency) {
    return std::string(R"({"formType": ")") + formType + R"(", "showMode": ")" + showMode +
           R"(", "lucencyType": ")" + lucency + R"("})";
}

// A child playing the given in and out clips (none for an empty name).
std::string Animated(const std::string& name, const std::string& in, const std::string& out) {
    // The text stops inside the InOutAnimation object, so that the clips can still be added to it
    // as further keys.
    std::string s = R"({"name": ")" + name + R"(", "components": [
        {"type": "Engine.RectTransform"},
        {"type": "Engine.Animator", "controller": {"controller": "anim/Form"}},
        {"type": "TOOLS.InOutAnimation")";
    // An empty name leaves the key out altogether instead of writing a clip with an empty path.
    if (!in.empty()) {
        s += R"(, "inAni": {"clip": "anim/)" + in + R"("})";
    }
    if (!out.empty()) {
        s += R"(, "outAni": {"clip": "anim/)" + out + R"("})";
    }
    // Closes the InOutAnimation object, the component list and the child, in that order.
    return s + "}]}";
}

// A run with the canvas scene, the mask panel template cached from "toolsassets" as at boot,
// and animation clips of 0.2 s (In), 0.3 s (Out3) and 0.5 s (Out5).
struct Forms {
    // Members are built in this order and destroyed in reverse, so the content outlives the
    // runtime that reads it. The log comes last and holds nothing from the runtime's own
    // construction.
    Testing::ContentDir content;
    Testing::TestRuntime rt;
    Testing::LogCapture log;

    Forms() {
        // The framework's types and the test's own form come first, because the templates and
        // scenes below refer to components by name.
        TOOLS::RegisterFrameworkTypes();
        StartingForm::StaticType();
        // Lengths are strings because they are pasted into JSON: the first pair becomes
        // anim/In.anim.json with {"length": 0.2}.
        for (const auto& [clip, length] : std::vector<std::pair<std::string, std::string>>{
                 {"In", "0.2"}, {"Out3", "0.3"}, {"Out5", "0.5"}}) {
            content.Resource("anim/" + clip + ".anim.json", R"({"length": )" + length + "}");
        }
        // Each clip's state has the clip's name, which lets a test tell by IsName which clip is
        // playing. Idle has a clip of its own, written inline.
        content.Resource("anim/Form.controller.json", R"({"layers": [{"name": "Base",
            "states": [{"name": "Idle", "clip": {"length": 1}}, {"name": "In", "clip": "anim/In"},
                       {"name": "Out3", "clip": "anim/Out3"}, {"name": "Out5", "clip": "anim/Out5"}]}]})");
        // The mask panel is read from the project's content, so the tests run on the real
        // template. The second entry's file name and root name differ in case, which shows later
        // that an opened form takes the file's name.
        content.Bundle("toolsassets",
                       Testing::ZipBuilder()
                           .Add("_uimaskpanel.prefab.json",
                                Testing::Files::Source(
                                    "content/templates/toolsassets/_uimaskpanel.prefab.json"))
                           .Add("forms/NamedForm.prefab.json",
                                FormText("namedform", UiType("PopUP", "Normal", "Lucency"))));
        content.Bundle("Linux", Testing::ZipBuilder().Add("AssetBundleManifest.json",
                                                          R"({"bundles": {"toolsassets": []}})"));
        auto store = TOOLS::AssetBoundleManager::GetInstance();
        // The bundle has to be loaded before its templates can be. PopForm("NamedForm") passes
        // only a name and depends on the load below.
        store->LoadAssetBoundle("toolsassets");
        EXPECT_TRUE(store->LoadAssets<Engine::Template>("toolsassets", true));
        // Main and Second have equal content, so after a switch only the identity of the objects
        // tells the canvases apart. Bare has no canvas at all.
        rt.AddScene("Main", kCanvasScene);
        rt.AddScene("Second", kCanvasScene);
        rt.AddScene("Bare", R"({"objects": []})");
        EXPECT_TRUE(rt.runtime().scenes().LoadSceneNow("Main"));
    }

    // The name given to Parse, "Form", becomes the name of the popped object, whatever name the
    // JSON root has. Bad text fails the test with the parser's message, but the empty result is
    // still returned and the test runs on.
    static std::shared_ptr<Engine::Template> Template(const std::string& text) {
        std::string error;
        auto t = Engine::Template::Parse("Form", text, error);
        EXPECT_TRUE(t) << error;
        return t;
    }
    // Parses a new template on each call. The handle is empty when the form is refused, as it is
    // without a canvas.
    Handle<BaseUIForm> Pop(const std::string& text) {
        return UIManager::GetInstance()->PopForm(Template(text));
    }
    // Asks the manager each time, because a scene load empties its handle and the next popup sets
    // another one.
    Handle<Engine::Image> Mask() { return UIMaskManager::GetInstance()->mask; }
    // Dereferences the search result, so it may only be called while the scene has a canvas with
    // this tag. It searches anew each time and so follows a scene change.
    static Engine::Transform& Canvas() { return GameObject::FindWithTag("_UICanvas")->transform(); }
    static int IndexOf(const Engine::Component& c) { return c.transform().GetSiblingIndex(); }
};

TEST(UIForms, APoppedFormIsListedUnderTheCanvasFillsItAndHasTheMaskBehindIt) {
    Forms f;
    auto form = f.Pop(FormText("Win", UiType("PopUP", "Normal", "TransLucency")));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->gameObject().name(), "Form") << "the template's name";
    EXPECT_EQ(form->transform().parentRaw(), &Forms::Canvas());
    EXPECT_EQ(UIManager::GetInstance()->forms().size(), 1u);
    EXPECT_TRUE(UIManager::GetInstance()->HasPopForm());
    EXPECT_TRUE(UIManager::GetInstance()->HasPopForm("Form"));
    EXPECT_FALSE(UIManager::GetInstance()->HasPopForm("Win"));

    // Before its start it keeps the template's rectangle; its start stretches it.
    auto rt = form->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rt->rect().width, 400.0f);
    // The first frame runs the form's start.
    f.rt.Step();
    // The stretched form takes the whole 720 x 1280 of the canvas, and the template's offset of
    // 30, 40 is gone.
    EXPECT_EQ(rt->rect().width, 720.0f);
    EXPECT_EQ(rt->rect().height, 1280.0f);
    EXPECT_EQ(rt->anchoredPosition(), (Engine::Vector2{0, 0}));

    auto mask = f.Mask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->transform().parentRaw(), &Forms::Canvas());
    // With Hud at 0, the mask is at 1 and the form at 2, the last of three children.
    EXPECT_EQ(Forms::IndexOf(*mask) + 1, Forms::IndexOf(*form));
    EXPECT_EQ(Forms::IndexOf(*form), Forms::Canvas().childCount() - 1);
    EXPECT_EQ(mask->GetComponent<Engine::RectTransform>()->rect().width, 720.0f);
    EXPECT_TRUE(f.log.errors().empty());
}

TEST(UIForms, TheMaskTakesTheColourAndPlaceOfTheTopFormsLucencyType) {
    struct Case {
        const char* lucency;
        Color color;
        bool shown;
    };
    // The clear mask of Lucency is still shown, with alpha 0, while Pentrate hides the object
    // itself. TransLucency has an alpha of about 0.2 and ImPenetrable one of about 0.78.
    const std::vector<Case> cases = {
        {"Lucency", Color(1, 1, 1, 0), true},
        {"TransLucency", Color(220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 50 / 255.0f), true},
        {"ImPenetrable", Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 200 / 255.0f), true},
        {"Pentrate", Color(0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        // A new run for each row, so no form or mask of the row before affects the order or the
        // colour.
        Forms f;
        auto hud = Forms::Canvas().Find("Hud");
        auto form = f.Pop(FormText("F", UiType("PopUP", "Normal", c.lucency)));
        auto mask = f.Mask();
        ASSERT_TRUE(mask) << c.lucency;
        EXPECT_EQ(mask->color(), c.color) << c.lucency;
        EXPECT_EQ(mask->gameObject().activeSelf(), c.shown) << c.lucency;
        EXPECT_EQ(Forms::IndexOf(*form), Forms::Canvas().childCount() - 1) << c.lucency;
        // A hidden mask has no place to check; the form must be the last child in either case.
        if (c.shown) {
            EXPECT_EQ(Forms::IndexOf(*mask), Forms::IndexOf(*form) - 1) << c.lucency;
            EXPECT_GT(Forms::IndexOf(*mask), hud->GetSiblingIndex()) << c.lucency;
        }
    }
}

TEST(UIForms, ClosingDestroysAFormAtOnceOrAfterItsLongestOutClip) {
    struct Case {
        const char* what;
        std::string children;
        double destroyedAfter;  // seconds; 0: in the call to Close
    };
    // The wait is the longest out clip, not the sum: 0.5 s and 0.3 s give 0.5 s. Having in-out
    // animations without out clips still puts the end off past the call, so that row allows a
    // short time instead of 0.
    const std::vector<Case> cases = {
        {"no in-out animation", "", 0.0},
        {"in-out animations without out clips", Animated("A", "", "") + "," + Animated("B", "", ""),
         0.02},
        {"out clips of 0.5 s and 0.3 s",
         Animated("A", "", "Out5") + "," + Animated("B", "", "Out3"), 0.5},
    };
    for (const Case& c : cases) {
        Forms f;
        auto form = f.Pop(FormText("F", UiType("PopUP", "Normal", "TransLucency"), c.children));
        // Lets the form start before it is closed.
        f.rt.Step();
        int closed = 0;
        form->RegisterCloseAction([&] { ++closed; });
        UIManager::GetInstance()->CloseForm(form);
        EXPECT_FALSE(UIManager::GetInstance()->HasPopForm()) << c.what << ": unlisted at once";
        // The close action and the hiding of the mask are checked before any frame runs; the
        // handle is checked one frame later. The comparison with 0.0 is exact because the value
        // comes straight from the table.
        if (c.destroyedAfter == 0.0) {
            EXPECT_EQ(closed, 1) << c.what;
            EXPECT_FALSE(f.Mask()->gameObject().activeSelf()) << c.what;
            f.rt.Step();
            EXPECT_FALSE(form) << c.what;
            continue;
        }
        // Its own mask, the last child of the form, covers it while it animates out.
        auto own = form->transform().GetChild(form->transform().childCount() - 1);
        ASSERT_TRUE(own) << c.what;
        EXPECT_EQ(own->name(), "_uimaskpanel") << c.what;
        EXPECT_TRUE(own->gameObject().activeInHierarchy()) << c.what;
        // Checks both sides of the end: for 0.5 s the form must still be there after 0.483 s and
        // be gone after 0.503 s. For the 0.02 s row the two times are 0.003 s and 0.023 s.
        f.rt.StepSeconds(c.destroyedAfter - 0.017);
        EXPECT_EQ(closed, 0) << c.what;
        EXPECT_TRUE(form) << c.what;
        f.rt.StepSeconds(0.02);
        EXPECT_EQ(closed, 1) << c.what;
        EXPECT_FALSE(form) << c.what;
    }
}

TEST(UIForms, OutClipsPlayTheirStatesAndRaiseTheirEventsAndASecondCloseIsIgnored) {
    Forms f;
    auto form = f.Pop(FormText("F", UiType("PopUP", "Normal", "Lucency"),
                               Animated("A", "In", "Out3") + "," + Animated("B", "", "Out5")));
    auto a = form->transform().Find("A")->gameObject().GetComponent<TOOLS::InOutAnimation>();
    auto b = form->transform().Find("B")->gameObject().GetComponent<TOOLS::InOutAnimation>();
    int inEvents = 0;
    int outEvents = 0;
    // The listeners go on before the first frame, since the in clip is already playing once that
    // frame has run.
    a->inEvent.AddListener([&] { ++inEvents; });
    a->outEvent.AddListener([&] { ++outEvents; });
    b->outEvent.AddListener([&] { ++outEvents; });
    f.rt.Step();
    auto animator = a->GetComponent<Engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("In"));
    // Longer than the In clip of 0.2 s, so its event has been raised by now.
    f.rt.StepSeconds(0.25);
    EXPECT_EQ(inEvents, 1);

    int closed = 0;
    form->RegisterCloseAction([&] { ++closed; });
    UIManager::GetInstance()->CloseForm(form);
    f.rt.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Out3"));
    // The form is already closing: a repeated call must not run the close action a second time,
    // which the count of 1 below confirms.
    UIManager::GetInstance()->CloseForm(form);
    UIManager::GetInstance()->CloseForm("F");
    // At 0.35 s Out3 (0.3 s) has ended and Out5 (0.5 s) has not, so one event is in. The next 0.3
    // s make 0.65 s, which passes the end of Out5 and lets the form go.
    f.rt.StepSeconds(0.35);
    EXPECT_EQ(outEvents, 1);
    f.rt.StepSeconds(0.3);
    EXPECT_EQ(outEvents, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(form);
}

TEST(UIForms, AReverseChangeFormHidesTheFormBelowUntilItIsDestroyed) {
    Forms f;
    auto below = f.Pop(FormText("Below", UiType("PopUP", "Normal", "TransLucency")));
    auto above = f.Pop(FormText("Above", UiType("PopUP", "ReverseChange", "ImPenetrable")));
    // Both forms are called "Form" after their template; the new name lets CloseForm pick the
    // upper one.
    above->gameObject().SetName("Above");
    EXPECT_FALSE(below->gameObject().activeSelf());
    EXPECT_EQ(UIManager::GetInstance()->forms().size(), 2u);
    EXPECT_EQ(f.Mask()->color().a, 200 / 255.0f);

    // The upper form has no in-out animation, so it ends within this call and the form below is
    // back without a frame in between.
    UIManager::GetInstance()->CloseForm("Above");
    EXPECT_TRUE(below->gameObject().activeSelf());
    EXPECT_EQ(UIManager::GetInstance()->forms().size(), 1u);
    // The mask is back behind the form below, in its colour.
    EXPECT_EQ(f.Mask()->color().a, 50 / 255.0f);
    EXPECT_TRUE(f.Mask()->gameObject().activeSelf());
    EXPECT_EQ(Forms::IndexOf(*f.Mask()) + 1, Forms::IndexOf(*below));
}

TEST(UIForms, TheSharedMaskHidesWithTheLastFormOrALonePenetratingOne) {
    Forms f;
    auto manager = UIManager::GetInstance();
    EXPECT_FALSE(manager->HasPopForm());
    // A form of type Normal is managed like the others, but HasPopForm does not count it.
    auto normal = f.Pop(FormText("N", UiType("Normal", "Normal", "TransLucency")));
    EXPECT_FALSE(manager->HasPopForm()) << "normal forms only";
    auto pentrate = f.Pop(FormText("P", UiType("PopUP", "Normal", "Pentrate")));
    EXPECT_TRUE(manager->HasPopForm());
    // Two forms, the top one penetrating: the mask keeps its visibility and turns clear.
    manager->ResetMask();
    EXPECT_TRUE(f.Mask()->gameObject().activeSelf());
    EXPECT_EQ(f.Mask()->color(), Color(0, 0, 0, 0));

    // Destroying the normal form leaves the penetrating one alone: the mask hides.
    manager->CloseForm(normal);
    EXPECT_FALSE(f.Mask()->gameObject().activeSelf());
    // A popup that is not penetrating brings the hidden mask back.
    auto shown = f.Pop(FormText("S", UiType("PopUP", "Normal", "Lucency")));
    EXPECT_TRUE(f.Mask()->gameObject().activeSelf());
    manager->CloseForm(shown);
    manager->CloseForm(pentrate);
    EXPECT_FALSE(f.Mask()->gameObject().activeSelf());
    EXPECT_TRUE(manager->forms().empty());
}

TEST(UIForms, AfterASceneLoadTheFirstPopupMakesANewMaskUnderTheNewCanvas) {
    Forms f;
    f.Pop(FormText("F", UiType("PopUP", "Normal", "TransLucency")));
    auto oldMask = f.Mask();
    // A handle can be asked whether the canvas still exists; a plain reference would dangle once
    // the old scene is gone.
    auto oldCanvas = Handle<Engine::Transform>(&Forms::Canvas());
    // The list of forms and the mask's handle are already empty when this call returns. The old
    // canvas is checked only after the next frame.
    UIManager::GetInstance()->LoadScene("Second");
    EXPECT_FALSE(UIManager::GetInstance()->HasPopForm());
    EXPECT_FALSE(f.Mask());
    f.rt.Step();
    EXPECT_FALSE(oldCanvas);
    f.Pop(FormText("F", UiType("PopUP", "Normal", "TransLucency")));
    ASSERT_TRUE(f.Mask());
    // A mask must exist again, and it must be another object than the one that went with the old
    // scene.
    EXPECT_FALSE(f.Mask() == oldMask);
    EXPECT_EQ(f.Mask()->transform().parentRaw(), &Forms::Canvas());
    EXPECT_TRUE(UIMaskManager::GetInstance()->maskInCanvas);
}

TEST(UIForms, WithoutACanvasFormsAreRefusedAndTheMaskSaysSo) {
    Forms f;
    UIManager::GetInstance()->LoadScene("Bare");
    // Completes the scene change; clearing the log afterwards leaves only what the refused form
    // reports.
    f.rt.Step();
    f.log.Clear();
    EXPECT_FALSE(f.Pop(FormText("F", UiType("PopUP", "Normal", "TransLucency"))));
    EXPECT_TRUE(UIManager::GetInstance()->forms().empty());
    EXPECT_EQ(f.log.errors().size(), 1u);

    f.log.Clear();
    auto somewhere = GameObject::Create("Somewhere");
    // Goes straight to the mask manager, past UIManager's refusal. The panel is made even without
    // a canvas, which is why Mask() is valid further down.
    UIMaskManager::GetInstance()->SetMaskWindow(somewhere, UIFormLucencyType::TransLucency);
    // The message says that no UI canvas with the tag _UICanvas was found.
    EXPECT_EQ(f.log.errors(), (std::vector<std::string>{"未找到标签为_UICanvas的UI画布!"}));
    EXPECT_FALSE(UIMaskManager::GetInstance()->maskInCanvas);

    // The next call, once there is a canvas, puts the same panel under it.
    auto mask = f.Mask();
    ASSERT_TRUE(mask);
    auto canvas = GameObject::Create("LateCanvas");
    canvas->AddComponent<Engine::Canvas>();
    // The tag is what the search goes by, so it must be set before the mask is asked for again.
    canvas->SetTag("_UICanvas");
    UIMaskManager::GetInstance()->SetMaskWindow(somewhere, UIFormLucencyType::TransLucency);
    EXPECT_TRUE(UIMaskManager::GetInstance()->maskInCanvas);
    // The same handle as before: the panel was moved under the canvas, not made a second time.
    EXPECT_TRUE(f.Mask() == mask);
    EXPECT_EQ(mask->transform().parentRaw(), &canvas->transform());
}

TEST(UIForms, FormsOpenByCachedNameAndTypedFormsCheckTheirType) {
    Forms f;
    auto manager = UIManager::GetInstance();
    auto named = manager->PopForm("NamedForm");
    ASSERT_TRUE(named);
    // The root in the JSON is called "namedform", so this name comes from the cached template.
    EXPECT_EQ(named->gameObject().name(), "NamedForm");
    // Checked before any frame has run, so opening itself puts the form at the origin, although
    // the template says 30, 40.
    EXPECT_EQ(named->transform().localPosition(), (Engine::Vector3{0, 0, 0}));
    // An unknown name gives an empty handle; the count of one form further down shows that it
    // added nothing.
    EXPECT_FALSE(manager->PopForm("NoSuchForm"));

    // A template whose root lacks the asked type opens nothing and leaves nothing behind.
    f.log.Clear();
    // Counted before the refused call, to show afterwards that no half-opened object stays under
    // the canvas.
    const std::size_t children = Forms::Canvas().childCount();
    // The mode is ReverseChange on purpose: opening such a form hides the one below, so a refusal
    // has to undo that as well.
    EXPECT_FALSE(manager->PopForm<StartingForm>(
        Forms::Template(FormText("Plain", UiType("PopUP", "ReverseChange", "Lucency")))));
    EXPECT_EQ(f.log.errors().size(), 1u);
    EXPECT_EQ(manager->forms().size(), 1u);
    EXPECT_TRUE(named->gameObject().activeSelf()) << "the form below is shown again";
    EXPECT_EQ(static_cast<std::size_t>(Forms::Canvas().childCount()), children);

    auto typed = manager->PopForm<StartingForm>(Forms::Template(
        FormText("Typed", UiType("PopUP", "Normal", "Lucency"), "", "Test.StartingForm")));
    ASSERT_TRUE(typed);
    f.rt.Step();
    // Start ran once, and the width below shows that the override's own stretching took effect.
    EXPECT_EQ(typed->started, 1);
    EXPECT_EQ(typed->GetComponent<Engine::RectTransform>()->rect().width, 720.0f);
}

TEST(UIForms, FormButtonsOpenAndCloseForms) {
    Forms f;
    // The ref names the root as the JSON does, "F", although the popped object is called "Form".
    // Stray has no form set, which is the case that only warns.
    auto form = f.Pop(FormText("F", UiType("PopUP", "Normal", "Lucency"),
                               R"({"name": "Close", "components": [{"type": "Engine.RectTransform"},
                                   {"type": "Engine.Image"}, {"type": "Engine.Button"},
                                   {"type": "TOOLS.CloseFormButton", "form": {"ref": "F"}}]},
                                  {"name": "Stray", "components": [{"type": "Engine.RectTransform"},
                                   {"type": "Engine.Image"}, {"type": "Engine.Button"},
                                   {"type": "TOOLS.CloseFormButton"}]})"));
    ASSERT_TRUE(form);
    f.log.Clear();
    form->transform().Find("Stray")->gameObject().GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(f.log.Contains(Engine::LogLevel::Warning, "Form is null"));
    EXPECT_TRUE(form);

    // The click goes through the close button to UIManager, so the form is off the list before a
    // frame runs.
    form->transform().Find("Close")->gameObject().GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(UIManager::GetInstance()->forms().empty());
    f.rt.Step();
    EXPECT_FALSE(form);

    auto opener = GameObject::Create("Opener");
    opener->AddComponent<Engine::Button>();
    // Inactive while the component is added and given its template, so that PopFormButton first
    // becomes active with formPrefab already set.
    opener->SetActive(false);
    auto pop = opener->AddComponent<TOOLS::PopFormButton>();
    pop->formPrefab = Forms::Template(FormText("G", UiType("PopUP", "Normal", "Lucency")));
    opener->SetActive(true);
    opener->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(UIManager::GetInstance()->HasPopForm("Form"));
}

TEST(UIForms, TheBackKeyClosesTheTopPopupThroughItsCloseButtonOrPressesTheBackKeyButton) {
    Forms f;
    auto pauser = GameObject::Create("Pause");
    pauser->AddComponent<Engine::Button>();
    int paused = 0;
    pauser->GetComponent<Engine::Button>()->onClick.AddListener([&paused] { ++paused; });
    pauser->AddComponent<TOOLS::BackKeyButton>();
    // One press and one frame, because the key is acted on during the frame.
    auto back = [&f] {
        f.rt.runtime().Service<Engine::InputService>().KeyDown(Engine::KeyCode::Back);
        f.rt.Step();
    };
    const std::string closable =
        R"({"name": "Close", "components": [{"type": "Engine.RectTransform"},
        {"type": "Engine.Image"}, {"type": "Engine.Button"},
        {"type": "TOOLS.CloseFormButton", "form": {"ref": "F"}}]})";
    // The three popups all have the object name "Form", so the test tells them apart by handle.
    // The one without a close button is opened last and is on top.
    auto lower = f.Pop(FormText("F", UiType("PopUP", "Normal", "Lucency"), closable));
    auto upper = f.Pop(FormText("F", UiType("PopUP", "Normal", "Lucency"), closable));
    auto bare = f.Pop(FormText("G", UiType("PopUP", "Normal", "Lucency")));
    f.rt.Step();

    back();
    EXPECT_TRUE(bare) << "a popup without a close button stays";
    EXPECT_EQ(UIManager::GetInstance()->forms().size(), 3u);
    EXPECT_EQ(paused, 0) << "and keeps the key from what lies below";
    // Closed by code, since the key cannot close it; this makes the upper closable form the top
    // one.
    UIManager::GetInstance()->CloseForm(bare);
    back();
    EXPECT_FALSE(upper) << "the top popup closed through its button";
    EXPECT_TRUE(lower);
    back();
    EXPECT_FALSE(lower);
    EXPECT_EQ(paused, 0);
    // Both closable popups are gone after two presses, so this one reaches the button on the Pause
    // object.
    back();
    EXPECT_EQ(paused, 1) << "no popup: the back key button";
    pauser->SetActive(false);
    back();
    EXPECT_EQ(paused, 1) << "an inactive one is not pressed";
}

TEST(UIForms, FindTheChildNodePrefersDirectChildrenThenEachSubtreeInOrder) {
    Testing::TestRuntime rt;
    // Makes an object under the parent, or at the top of the scene when the parent is empty.
    auto make = [](const std::string& name, const Handle<GameObject>& parent) {
        auto o = GameObject::Create(name);
        if (parent) {
            o->transform().SetParent(&parent->transform(), false);
        }
        return o;
    };
    auto root = make("root", nullptr);
    auto a = make("a", root);
    // The tree is root with a and b, then a/d/x and b/x: the x under a lies one level deeper than
    // the x under b.
    auto deep = make("x", make("d", a));
    auto b = make("b", root);
    auto shallowInB = make("x", b);
    using TOOLS::NodeHelper;
    // One side is a transform and the other an object, so the instance ids are compared. The
    // deeper x wins, which a search level by level would not give.
    EXPECT_EQ(NodeHelper::FindTheChildNode(root, "x")->gameObject().GetInstanceID(),
              deep->GetInstanceID())
        << "a's subtree is searched completely before b";
    // A path with a slash leads straight to the x under b.
    EXPECT_EQ(NodeHelper::FindTheChildNode(root, "b/x")->gameObject().GetInstanceID(),
              shallowInB->GetInstanceID());
    // Added last, yet found first: a direct child comes before anything in the subtrees of a and
    // b.
    auto direct = make("x", root);
    EXPECT_EQ(NodeHelper::FindTheChildNode(root, "x")->gameObject().GetInstanceID(),
              direct->GetInstanceID());
    EXPECT_FALSE(NodeHelper::FindTheChildNode(root, "y"));
    EXPECT_FALSE(NodeHelper::GetTheChildNodeComponentScript<Engine::Button>(root, "y"));

    // Marks the old button, so that a new one can be told from it by its default value.
    direct->AddComponent<Engine::Button>()->interactable = false;
    auto fresh = NodeHelper::AddChildNodeComponent<Engine::Button>(root, "x");
    EXPECT_TRUE(fresh->interactable);
    // The replaced button is counted only after a frame, when one button must be left.
    rt.Step();
    EXPECT_EQ(direct->GetComponents<Engine::Button>().size(), 1u);
    EXPECT_FALSE(NodeHelper::AddChildNodeComponent<Engine::Button>(root, "y"));

    // Every value differs from its default, so each reset below can be seen.
    b->transform().SetLocalPosition({3, 4, 5});
    b->transform().SetLocalScale({2, 2, 2});
    b->transform().SetLocalRotation(30);
    // The parent comes first and the child second. Besides moving b, the call resets its position,
    // scale and rotation.
    NodeHelper::AddChildNodeToParentNode(a->transform(), b->transform());
    EXPECT_EQ(b->transform().parentRaw(), &a->transform());
    EXPECT_EQ(b->transform().localPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(b->transform().localScale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(b->transform().localRotation(), 0.0f);
}

}  // namespace
