#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Runtime.h"

namespace Testing {

// A headless engine run for one test: virtual clock at 1/60 s per frame, project settings with
// the game's tags and layers, scene files given by the test. Steps only when told to.
class TestRuntime {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestRuntime();
    ~TestRuntime();

    Engine::Runtime& runtime() { return *runtime_; }
    void Step(int frames = 1);
    // Steps until game time has advanced by at least seconds.
    void StepSeconds(double seconds);

    // Scene texts by name, served instead of files.
    void AddScene(const std::string& name, const std::string& text);

private:
    std::unique_ptr<Engine::Runtime> runtime_;
    std::map<std::string, std::string> scenes_;
};

}  // namespace Testing
