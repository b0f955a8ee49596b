/*
 * Checks how an animator turns the curves of its playing states into positions, scales, colours
 * and sprites, by stepping a test runtime and reading the objects back. Most tests share a fixture
 * with one two-layer controller, parsed from JSON in memory; the asset test loads clips and a
 * controller from files in a temporary content folder instead. A call to Play shows its result at
 * the next step, so the tests step once before they read. The last test feeds the two parsers
 * broken JSON and looks for the reason in the error.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Animator;
using Engine::GameObject;

// The game time of one Step, in seconds: 30 steps make 0.5 s, which takes "Slide" half way, to x =
// 1.
constexpr float kFrame = 1.0f / 60.0f;

// Base layer: "Idle" (default, holds x at 0) and "Slide" (x from 0 to 2 over 1 s, alpha from 1
// to 0, the triangle sprite from 0.5 s on). Layer 1: "Tips" (scale pulse, 0.6 s, looping).
const char* kController = R"({"layers": [
  {"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": {"curves": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]}},
    {"name": "Slide", "clip": {"curves": [
      {"property": "position", "keys": [{"time": 1, "value": [2, 0]}, {"time": 0, "value": [0, 0]}]},
      {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
      {"property": "sprite", "keys": [{"time": 0, "value": "Engine/White"}, {"time": 0.5, "value": "Engine/Triangle"}]}]}}]},
  {"name": "Hints", "states": [
    {"name": "Tips", "speed": 2, "clip": {"length": 0.6, "loop": true, "curves": [
      {"path": "Glow", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.6, "value": [1.6, 1.6, 1]}]}]}}]}]})";

// Members are built in the order they are declared, so the runtime must stay first: it exists
// before the objects and outlives their handles. The renderer likewise needs the cell above it.
struct Fixture {
    Testing::TestRuntime rt;
    Engine::Handle<GameObject> cell = GameObject::Create("cell");
    Engine::Handle<GameObject> glow = GameObject::Create("Glow");
    Engine::Handle<Engine::SpriteRenderer> renderer = cell->AddComponent<Engine::SpriteRenderer>();
    Engine::Handle<Animator> animator;

    Fixture() {
        // The "Tips" curve has the path "Glow", which is found below the animator's own object;
        // the curves without a path act on the cell itself.
        glow->transform().SetParent(&cell->transform());
        std::string error;
        auto controller = Engine::AnimatorController::Parse("cell", kController, error);
        EXPECT_TRUE(controller) << error;
        animator = cell->AddComponent<Animator>();
        animator->SetController(controller);
    }
    float x() const { return cell->transform().localPosition().x; }
};

TEST(Animator, StateHashesAreCrc32OfTheName) {
    // The hash is a signed 32-bit number, so a CRC of 2^31 or more comes out negative: this one is
    // 3290361398 when read as unsigned.
    EXPECT_EQ(Animator::StringToHash("Tips"), -1004605898);
    EXPECT_EQ(Animator::StringToHash("Idle"), 2081823275);
    EXPECT_EQ(Animator::StringToHash(""), 0);
}

TEST(Animator, PlayedStateRunsWithGameTimeAndRestartsFromZeroWhenReplayed) {
    Fixture f;
    // Starts away from 0, so that reading 0 after the step proves the default state wrote the
    // position.
    f.cell->transform().SetLocalPosition({5, 0, 0});
    f.rt.Step();
    EXPECT_EQ(f.x(), 0.0f) << "the default state applies from the first frame";
    EXPECT_TRUE(f.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    f.animator->Play("Slide", 0, 0.0f);
    f.rt.Step();
    EXPECT_EQ(f.x(), 0.0f) << "shown at the asked time in the frame it is played";
    f.rt.Step(30);
    // After 0.5 s x is 2 * 0.5 = 1. The clip lists its position key at 1 s before the one at 0 s,
    // so this also needs the keys to be put in order of time.
    EXPECT_NEAR(f.x(), 1.0f, 1e-4f);
    EXPECT_NEAR(f.renderer->color().a, 0.5f, 1e-4f);
    EXPECT_EQ(f.renderer->sprite(), Engine::BuiltinSprites::Triangle());
    EXPECT_NEAR(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);

    // Replaying from 0 starts over; playing without a time keeps the running state's time.
    f.animator->Play(Animator::StringToHash("Slide"), -1, 0.0f);
    f.rt.Step();
    EXPECT_EQ(f.x(), 0.0f);
    EXPECT_EQ(f.renderer->sprite(), Engine::BuiltinSprites::White());
    f.rt.Step(6);
    f.animator->Play("Slide");
    f.rt.Step();
    // Six frames, not seven: the step that follows Play shows the kept time without moving it on,
    // so x is 2 * 6 / 60 = 0.2.
    EXPECT_NEAR(f.x(), 2.0f * 6 * kFrame, 1e-4f);

    // A non-looping clip holds its last values.
    f.rt.Step(120);
    // 120 frames are 2 s, past the clip's 1 s. The comparison can be exact because the last key's
    // value is held, not computed from the time.
    EXPECT_EQ(f.x(), 2.0f);
    EXPECT_EQ(f.renderer->color().a, 0.0f);
}

TEST(Animator, LayerMinusOneFindsTheFirstLayerWithTheStateAndLoopingClipsWrap) {
    Fixture f;
    const int tips = Animator::StringToHash("Tips");
    // HasState looks only in the layer it is given, while Play with layer -1 below has to search
    // for "Tips" and find it in layer 1.
    EXPECT_FALSE(f.animator->HasState(0, tips));
    EXPECT_TRUE(f.animator->HasState(1, tips));
    f.animator->Play(tips, -1, 0.0f);
    f.rt.Step();
    EXPECT_EQ(f.glow->transform().localScale().x, 1.0f);
    // State speed 2: nine frames are 0.3 s of clip time, half of the clip.
    f.rt.Step(9);
    // Half way between the keys the scale is 1 + 0.6 * 0.5 = 1.3.
    EXPECT_NEAR(f.glow->transform().localScale().x, 1.3f, 1e-4f);
    f.rt.Step(18);  // 0.9 s of clip time in all: wrapped to 0.3 s
    // A clip that did not loop would stand at its last value, 1.6, by now.
    EXPECT_NEAR(f.glow->transform().localScale().x, 1.3f, 1e-4f);
    EXPECT_TRUE(f.animator->GetCurrentAnimatorStateInfo(1).IsName("Tips"));
    // Each layer keeps its own current state, so playing "Tips" on layer 1 leaves layer 0 in
    // "Idle".
    EXPECT_TRUE(f.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(Animator, UnknownStatesWarnAndInactiveAnimatorsHoldStill) {
    Testing::LogCapture log;
    Fixture f;
    f.animator->Play("Nope");
    // The warning comes from the Play call itself, before any step has run.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning).size(), 1u);
    // The start time is a fraction of the clip's length, not seconds; "Slide" lasts 1 s, so 0.5
    // gives x = 1.
    f.animator->Play("Slide", 0, 0.5f);
    f.rt.Step();
    EXPECT_NEAR(f.x(), 1.0f, 1e-4f);
    f.cell->SetActive(false);
    f.rt.Step(30);
    f.cell->SetActive(true);
    f.rt.Step();
    // Only the one active step counts. Had the 30 inactive frames counted too, the clip would have
    // run to its end and x would be 2.
    EXPECT_NEAR(f.x(), 1.0f + 2.0f * kFrame, 1e-4f) << "the state was kept while inactive";
}

TEST(Animator, ClipLengthsAndAssetsByPath) {
    Testing::TempDir dir;
    // The settings are shared by the whole process, so the old ones are kept to be put back after
    // the inner block has destroyed the runtime.
    const Engine::Application::Settings saved = Engine::Application::settings();
    Engine::Application::Settings settings = saved;
    settings.contentPath = dir.str();
    Engine::Application::Configure(settings);
    dir.Write(
        "Resources/anim/Pop.anim.json",
        R"({"curves": [{"property": "scale", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.25, "value": [1, 1]}]}]})");
    dir.Write("Resources/anim/Long.anim.json", R"({"length": 2, "curves": []})");
    dir.Write(
        "Resources/anim/Form.controller.json",
        R"({"layers": [{"states": [{"name": "Pop", "clip": "anim/Pop"}, {"name": "Gone", "clip": "anim/Missing"}]}]})");
    {
        Testing::LogCapture log;
        Testing::TestRuntime rt;
        // With no "length" in the file, the length is the time of the last key; the next clip has
        // no curves and takes its stated 2 s.
        EXPECT_FLOAT_EQ(Engine::Resources::Load<Engine::AnimationClip>("anim/Pop")->length(),
                        0.25f);
        EXPECT_FLOAT_EQ(Engine::Resources::Load<Engine::AnimationClip>("anim/Long")->length(),
                        2.0f);
        rt.AddScene("S", R"({"objects": [{"name": "Form", "components": [
            {"type": "Engine.Animator", "controller": {"controller": "anim/Form"}}]}]})");
        ASSERT_TRUE(rt.runtime().scenes().LoadSceneNow("S"));
        auto animator = GameObject::Find("Form")->GetComponent<Animator>();
        ASSERT_TRUE(animator->runtimeAnimatorController());
        rt.Step(6);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f);
        // The first of the six steps shows time 0, so five frames have passed: 5 / 60 / 0.25 gives
        // a scale of about 0.33.
        EXPECT_NEAR(animator->transform().localScale().x, 5 * kFrame / 0.25f, 1e-4f);
        // The controller names a clip that does not exist, yet loading it logs no error; that
        // comes only once "Gone" is played.
        EXPECT_TRUE(log.errors().empty());
        animator->Play("Gone");
        rt.Step();
        EXPECT_EQ(log.errors().size(), 1u) << "a missing clip is reported once";
        rt.Step();
        EXPECT_EQ(log.errors().size(), 1u);
    }
    Engine::Application::Configure(saved);
}

TEST(Animator, BadClipsAndControllersAreRefusedWithTheReason) {
    // Each pair is a broken text and a word its error must contain. A scale key needs a list of
    // numbers, where an alpha key takes a single one.
    const std::pair<const char*, const char*> clips[] = {
        {"[]", "object"},
        {R"({"curves": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})", "property"},
        {R"({"curves": [{"property": "alpha", "keys": []}]})", "keys"},
        {R"({"curves": [{"property": "alpha", "keys": [{"time": -1, "value": 1}]}]})", "time"},
        {R"({"curves": [{"property": "scale", "keys": [{"time": 0, "value": 1}]}]})", "[x, y]"},
        {R"({"length": "long"})", "length"},
    };
    for (const auto& [text, mention] : clips) {
        // A fresh string for each case, so an earlier message cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Engine::AnimationClip::Parse("c", text, error)) << text;
        EXPECT_NE(error.find(mention), std::string::npos) << error;
    }
    // A default state must be one of its layer's own states, and a fault in a clip written inside
    // the controller makes the whole controller fail with the clip's reason.
    const std::pair<const char*, const char*> controllers[] = {
        {R"({"layers": [{"defaultState": "X", "states": [{"name": "A"}]}]})", "default state"},
        {R"({"layers": [{"name": 3, "states": []}]})", "name"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": 1}}]}]})", "curves"},
        {R"({"states": []})", "layers"},
    };
    for (const auto& [text, mention] : controllers) {
        std::string error;
        EXPECT_FALSE(Engine::AnimatorController::Parse("c", text, error)) << text;
        EXPECT_NE(error.find(mention), std::string::npos) << error;
    }
}

}  // namespace
