/*
 * Builds one start of the game for the tests and steps it until the record is loaded, and reads
 * files back as raw bytes for comparison.
 */
#include "ProgressRun.h"

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/scene/LocalClock.h"

namespace Testing {

ProgressRun::ProgressRun(const std::string& dataPath, double localClock) {
    // The data path and clock are in place before the manager is fetched.
    Engine::Application::Settings settings;
    settings.persistentDataPath = dataPath;
    Engine::Application::Configure(settings);
    Engine::LocalClock::Set(localClock);
    manager_ = Game::GameManager::GetInstance();
}

int ProgressRun::Load() {
    int frames = 0;
    // The limit of three frames ends the loop even if the load never finishes.
    while (!manager_->IsLoaded() && frames < 3) {
        runtime_.Step();
        ++frames;
    }
    return frames;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace Testing
