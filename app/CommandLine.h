#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "services/HouseAdSdk.h"
#include "services/HouseStore.h"

namespace App {

// What the command line of build/facets asks for.
struct CommandLine {
    bool headless = false;
    std::string dataPath;
    std::string contentPath;
    std::string locale;
    std::optional<double> clock;  // seconds since 2000-01-01, local
    long frames = -1;
    std::string logFile;
    Services::HouseAdSdk::Mode ads = Services::HouseAdSdk::Mode::Ready;
    struct Screenshot {
        std::uint64_t frame = 0;
        std::string path;
    };
    std::vector<Screenshot> screenshots;  // --screenshot N:PATH, in the order given
    std::optional<Engine::InputScript> script;
    // After the preload's loading, go to this scene instead of the cover.
    std::string scene;
    // The level to play (GameManager.CurrentLevel), from 1 to the last level the game makes.
    std::optional<int> level;
    // Start with today's daily puzzle (by the clock) in the battle scene.
    bool daily = false;
    // End the run after the first frame of this scene.
    std::string quitOnScene;
    // The built-in player: none when not asked for, 0 to play until the run ends otherwise,
    // else the wins after which the run ends.
    std::optional<int> autoplay;
    // How the house store ends a confirmed payment.
    Services::HouseStore::Mode store = Services::HouseStore::Mode::Ok;
    // --screen WxH: a headless run's screen, a window's drawable area at start, in pixels; 0 x 0
    // when not given (headless 720 x 1280, a window that fits the desktop).
    int screenWidth = 0;
    int screenHeight = 0;
    // --safe-area TOP,BOTTOM: the pixels a headless screen's device covers at its top and bottom.
    int safeTop = 0;
    int safeBottom = 0;
    // --dpi N: the screen's density; a window otherwise takes its display's.
    std::optional<float> dpi;
};

// Parses argv; on a bad or unknown option prints a clear message and sets exitCode (2), on
// --help prints the usage and sets exitCode 0.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);

// Checks the scene names against the build's scene list once the project settings are read
// (--scene may not name the first scene, the preload itself); on a name that is not there
// prints a clear message and sets exitCode (2).
bool CheckSceneNames(const CommandLine& options, const std::vector<std::string>& scenes,
                     int& exitCode);

}  // namespace App
