/*
 * Builds a running scene for widget tests out of the demo content and lets a test steer it with
 * one finger. The constructor fills a content folder, starts the runtime, then parses the scene
 * file, hands the JSON to the test's callback and only then loads it. Inside that callback,
 * ComponentOf and NodeOf find the entry to edit, both through the recursive Search. List items
 * append to one static log, which each new demo empties.
 */
#include "WidgetDemo.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/input/InputService.h"
#include "engine/scene/TypeRegistry.h"
#include "support/Files.h"
#include "widgets/WidgetsTypes.h"

namespace Testing {

ENGINE_DEFINE_COMPONENT(CountingScrollItem)

std::vector<std::string>& CountingScrollItem::Log() {
    static std::vector<std::string> log;
    return log;
}

void CountingScrollItem::RefreshItem(int index) {
    shown = index;
    Log().push_back(name() + ":" + std::to_string(index));
}

namespace {

// Depth first, testing a node before what lies below it. A node's children come before its own
// components, so a match deeper in the tree can win over one on the node itself.
nlohmann::json* Search(nlohmann::json& node, const std::function<bool(nlohmann::json&)>& match) {
    if (match(node)) {
        return &node;
    }
    for (const char* key : {"objects", "children", "components"}) {
        if (node.is_object() && node.contains(key)) {
            for (nlohmann::json& child : node[key]) {
                if (nlohmann::json* found = Search(child, match)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

WidgetDemo::WidgetDemo(const std::string& scene,
                       const std::function<void(nlohmann::json&)>& change) {
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(FACETS_SOURCE_DIR) / "content/resources/demo")) {
        // directory_iterator does not descend, so only direct entries of the demo folder are
        // added. Their paths are made relative to the source directory, the same form the scene
        // path below has.
        content_.Resource(
            "demo/" + entry.path().filename().string(),
            Files::Source(std::filesystem::relative(entry.path(), FACETS_SOURCE_DIR)));
    }
    // Square nodes serve vertical and horizontal lists alike.
    content_.Resource("test/Blank.prefab.json",
                      R"({"name": "Blank", "components": [
                          {"type": "Engine.RectTransform", "sizeDelta": [100, 100]}]})");
    content_.Resource("test/Item.prefab.json",
                      R"({"name": "Item", "components": [
                          {"type": "Engine.RectTransform", "sizeDelta": [90, 90]},
                          {"type": "Test.CountingScrollItem"}]})");
    content_.Resource("test/Head.prefab.json",
                      R"({"name": "Head", "components": [
                          {"type": "Engine.RectTransform", "sizeDelta": [200, 200]},
                          {"type": "Test.CountingScrollItem"}]})");
    content_.Resource("test/Tail.prefab.json",
                      R"({"name": "Tail", "components": [
                          {"type": "Engine.RectTransform", "sizeDelta": [150, 150]}]})");
    rt_ = std::make_unique<TestRuntime>();
    TOOLS::RegisterWidgetsTypes();
    CountingScrollItem::StaticType();
    // The log is static and outlives each demo, so entries left by an earlier test would otherwise
    // be counted in this one.
    CountingScrollItem::Log().clear();
    nlohmann::json file =
        nlohmann::json::parse(Files::Source(std::filesystem::path("content/scenes") / scene));
    if (change) {
        change(file);
    }
    rt_->AddScene("Demo", file.dump());
    // A failed load marks the test as failed but does not stop it, as EXPECT does not return.
    EXPECT_TRUE(rt_->runtime().scenes().LoadSceneNow("Demo"));
}

WidgetDemo::~WidgetDemo() {
    rt_.reset();
}

void WidgetDemo::Down(float x, float y) {
    rt_->runtime().Service<Engine::InputService>().FingerDown(0, {x, y});
    rt_->Step();
}

void WidgetDemo::Move(float x, float y) {
    rt_->runtime().Service<Engine::InputService>().FingerMove(0, {x, y});
    rt_->Step();
}

void WidgetDemo::Up(float x, float y) {
    rt_->runtime().Service<Engine::InputService>().FingerUp(0, {x, y});
    rt_->Step();
}

nlohmann::json& WidgetDemo::ComponentOf(nlohmann::json& scene, const std::string& type) {
    nlohmann::json* found = Search(
        scene, [&](nlohmann::json& n) { return n.is_object() && n.value("type", "") == type; });
    if (!found) {
        throw std::runtime_error("no component " + type + " in the scene");
    }
    return *found;
}

nlohmann::json& WidgetDemo::NodeOf(nlohmann::json& scene, const std::string& name) {
    nlohmann::json* found = Search(scene, [&](nlohmann::json& n) {
        // Component entries carry a "type"; leaving them out keeps a component with the same name
        // from being taken for the object.
        return n.is_object() && n.value("name", "") == name && !n.contains("type");
    });
    if (!found) {
        throw std::runtime_error("no object " + name + " in the scene");
    }
    return *found;
}

}  // namespace Testing
