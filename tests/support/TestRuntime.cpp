/*
 * Sets up global project settings and an engine whose scenes come from a map in memory, then
 * advances it by fixed frames.
 */
#include "support/TestRuntime.h"

#include "engine/assets/Resources.h"
#include "engine/core/ProjectSettings.h"
#include "engine/host/EngineTypes.h"

namespace Testing {

TestRuntime::TestRuntime() {
    Engine::ProjectSettings::Reset();
    for (const char* tag : {"_UICanvas", "_ManagerGroup"}) {
        Engine::ProjectSettings::AddTag(tag);
    }
    Engine::ProjectSettings::SetLayerName(8, "Box");
    Engine::ProjectSettings::SetLayerName(9, "Shape");
    Engine::ProjectSettings::SetLayerName(10, "Shadow");
    Engine::Resources::ClearCache();
    Engine::RegisterEngineTypes();
    runtime_ = std::make_unique<Engine::Runtime>();
    // The map is searched at each request, so scenes added after construction are found.
    runtime_->scenes().SetSource([this](const std::string& name) -> std::optional<std::string> {
        auto it = scenes_.find(name);
        if (it == scenes_.end()) {
            return std::nullopt;
        }
        return it->second;
    });
}

TestRuntime::~TestRuntime() {
    // Members are destroyed in reverse order, scenes_ first; the reset ends the runtime while the
    // map its source reads still exists.
    runtime_.reset();
}

void TestRuntime::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_->Step(kFrame);
    }
}

void TestRuntime::StepSeconds(double seconds) {
    // The small allowance absorbs rounding: 0.05 s takes three frames even if their sum falls just
    // short.
    const double end = runtime_->time() + seconds - 1e-9;
    while (runtime_->time() < end) {
        runtime_->Step(kFrame);
    }
}

void TestRuntime::AddScene(const std::string& name, const std::string& text) {
    scenes_[name] = text;
}

}  // namespace Testing
