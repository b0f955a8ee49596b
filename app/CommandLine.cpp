#include "CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/core/Application.h"
#include "engine/scene/LocalClock.h"

namespace App {
namespace {

std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/facets";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/facets";
    }
    return "facets-data";
}

std::string ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// "N:PATH" with N a frame number from 1 on and a non-empty path.
std::optional<CommandLine::Screenshot> ParseScreenshot(const std::string& value) {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= value.size() ||
        value.find_first_not_of("0123456789") < colon || colon > 18) {
        return std::nullopt;
    }
    const std::uint64_t frame = std::stoull(value.substr(0, colon));
    if (frame < 1) {
        return std::nullopt;
    }
    return CommandLine::Screenshot{frame, value.substr(colon + 1)};
}

// The screen options' texts into out; false after a message on standard error.
bool ParseScreenOptions(const std::string& screen, const std::string& safeArea, CommandLine& out) {
    if (!screen.empty() &&
        !Engine::InputScript::ParseScreenSize(screen, out.screenWidth, out.screenHeight)) {
        std::cerr << "facets: --screen: \"" << screen
                  << "\" is not a size like 1080x2400 (each side 1 to "
                  << Engine::InputScript::kMaxScreenSide << " pixels)\n";
        return false;
    }
    if (!safeArea.empty()) {
        const std::size_t comma = safeArea.find(',');
        const std::string top = safeArea.substr(0, comma);
        const std::string bottom = comma == std::string::npos ? "" : safeArea.substr(comma + 1);
        auto pixels = [](const std::string& t) {
            return !t.empty() && t.size() <= 5 &&
                   t.find_first_not_of("0123456789") == std::string::npos;
        };
        if (!pixels(top) || !pixels(bottom)) {
            std::cerr << "facets: --safe-area: \"" << safeArea
                      << "\" is not two pixel counts like 96,48 (top, bottom)\n";
            return false;
        }
        out.safeTop = std::stoi(top);
        out.safeBottom = std::stoi(bottom);
    }
    return true;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
    CommandLine out;
    std::string clock;
    CLI::App app{"Facets: a triangle puzzle game", "facets"};
    app.add_flag("--headless", out.headless,
                 "No window and no sound device; virtual clock at 1/60 s per frame");
    app.add_option("--data", out.dataPath, "Folder of the save file and the analytics log")
        ->type_name("DIR");
    app.add_option("--content", out.contentPath,
                   "Folder that holds StreamingAssets/ and Resources/")
        ->type_name("DIR");
    app.add_option("--lang", out.locale, "System language to report, e.g. zh_CN, zh_TW, en_US")
        ->type_name("CODE");
    app.add_option("--clock", clock, "Local wall clock at start, e.g. 2026-12-22T10:00:00")
        ->type_name("ISO");
    app.add_option("--frames", out.frames, "Quit after N frames")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--log", out.logFile, "Write the log to FILE as well")->type_name("FILE");
    std::string ads = "ready";
    app.add_option("--ads", ads, "House adverts: ready (default), nofill (never ready), fail-init")
        ->type_name("MODE")
        ->check(CLI::IsMember({"ready", "nofill", "fail-init"}));
    std::vector<std::string> screenshots;
    app.add_option("--screenshot", screenshots, "Write frame N as a PNG file (repeatable)")
        ->type_name("N:PATH")
        ->expected(1)
        ->take_all();
    std::string scriptFile;
    app.add_option("--script", scriptFile, "Input script: JSON lines of touches, screenshots, quit")
        ->type_name("FILE");
    app.add_option("--scene", out.scene,
                   "After the preload has done its loading, go to this scene instead of the cover")
        ->type_name("NAME");
    app.add_option("--level", out.level,
                   "The level to play (GameManager.CurrentLevel) when starting in BattleScene")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--quit-on-scene", out.quitOnScene, "Quit at the first frame of that scene")
        ->type_name("NAME");
    app.add_option("--store", out.store,
                   "House store: a confirmed purchase completes (ok, default), is cancelled "
                   "(cancel) or fails (fail)")
        ->type_name("MODE")
        ->transform(CLI::CheckedTransformer(std::map<std::string, Services::HouseStore::Mode>{
            {"ok", Services::HouseStore::Mode::Ok},
            {"cancel", Services::HouseStore::Mode::Cancel},
            {"fail", Services::HouseStore::Mode::Fail}}));
    std::string autoplay;
    CLI::Option* autoplayOption =
        app.add_option("--autoplay", autoplay,
                       "The built-in player plays the game; with K, the run ends after K wins")
            ->type_name("[=K]")
            ->expected(0, 1);
    std::string screen;
    app.add_option(
           "--screen", screen,
           "Screen size in pixels: a headless run's (default 720x1280), a window's at start")
        ->type_name("WxH");
    std::string safeArea;
    app.add_option("--safe-area", safeArea,
                   "Pixels a headless screen's device covers at its top and bottom")
        ->type_name("TOP,BOTTOM");
    float dpi = 0.0f;
    CLI::Option* dpiOption =
        app.add_option("--dpi", dpi, "Screen density in pixels per inch (a window's otherwise)")
            ->type_name("N")
            ->check(CLI::Range(1.0f, 10000.0f));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::cerr << "facets: " << e.what() << "\nRun 'facets --help' for the options.\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (autoplayOption->count() > 0) {
        // Without K the player plays on until the run ends otherwise.
        int wins = 0;
        if (!autoplay.empty() && (autoplay.find_first_not_of("0123456789") != std::string::npos ||
                                  autoplay.size() > 6 || (wins = std::stoi(autoplay)) < 1)) {
            std::cerr << "facets: --autoplay: \"" << autoplay
                      << "\" is not a number of wins from 1 to 999999\n";
            exitCode = 2;
            return std::nullopt;
        }
        out.autoplay = wins;
    }
    if (!clock.empty()) {
        out.clock = Engine::LocalClock::ParseIso(clock);
        if (!out.clock) {
            std::cerr << "facets: --clock: \"" << clock
                      << "\" is not a local time like 2026-12-22T10:00:00\n";
            exitCode = 2;
            return std::nullopt;
        }
    }
    if (!ParseScreenOptions(screen, safeArea, out)) {
        exitCode = 2;
        return std::nullopt;
    }
    if (dpiOption->count() > 0) {
        out.dpi = dpi;
    }
    out.ads = *Services::HouseAdSdk::ParseMode(ads);
    for (const std::string& value : screenshots) {
        const std::optional<CommandLine::Screenshot> shot = ParseScreenshot(value);
        if (!shot) {
            std::cerr << "facets: --screenshot: \"" << value
                      << "\" is not a frame number from 1 and a path, like 600:shot.png\n";
            exitCode = 2;
            return std::nullopt;
        }
        out.screenshots.push_back(*shot);
    }
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile, std::ios::binary);
        if (!in) {
            std::cerr << "facets: --script: " << scriptFile << " cannot be read\n";
            exitCode = 2;
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        out.script = Engine::InputScript::Parse(text.str(), error);
        if (!out.script) {
            std::cerr << "facets: --script: " << scriptFile << ", " << error << "\n";
            exitCode = 2;
            return std::nullopt;
        }
    }
    if (out.dataPath.empty()) {
        out.dataPath = DefaultDataPath();
    }
    if (out.contentPath.empty()) {
        out.contentPath = ExecutableFolder();
    }
    if (out.locale.empty()) {
        out.locale = Engine::Application::EnvironmentLocale();
    }
    exitCode = 0;
    return out;
}

bool CheckSceneNames(const CommandLine& options, const std::vector<std::string>& scenes,
                     int& exitCode) {
    if (!options.scene.empty() && !scenes.empty() && options.scene == scenes.front()) {
        std::cerr << "facets: --scene: \"" << options.scene
                  << "\" is the preload itself; name a scene that follows it\n";
        exitCode = 2;
        return false;
    }
    const std::pair<const char*, const std::string*> named[] = {
        {"--scene", &options.scene}, {"--quit-on-scene", &options.quitOnScene}};
    for (const auto& [option, name] : named) {
        if (name->empty() || std::find(scenes.begin(), scenes.end(), *name) != scenes.end()) {
            continue;
        }
        std::string list;
        for (const std::string& scene : scenes) {
            list += (list.empty() ? "" : ", ") + scene;
        }
        std::cerr << "facets: " << option << ": \"" << *name << "\" is not a scene of the build ("
                  << list << ")\n";
        exitCode = 2;
        return false;
    }
    return true;
}

}  // namespace App
