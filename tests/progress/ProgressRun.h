#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "progress/GameManager.h"
#include "support/TestRuntime.h"

namespace Testing {

// One start of the game, reduced to the game manager: a headless run with the data folder and
// the local clock given. Set the manager's values, then Load().
class ProgressRun {
public:
    ProgressRun(const std::string& dataPath, double localClock);

    Game::GameManager& manager() { return *manager_; }
    TestRuntime& runtime() { return runtime_; }
    // Steps frames until the record is loaded; the number of frames it took (at most 3).
    int Load();

private:
    TestRuntime runtime_;
    Engine::Handle<Game::GameManager> manager_;
};

// The file's bytes, or "<missing>".
std::string ReadFile(const std::string& path);

}  // namespace Testing
