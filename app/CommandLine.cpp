/*
 * Turns the program's arguments into a CommandLine in three passes: CLI11 stores what was typed as
 * text in Given, the checks in kChecks convert and validate it one by one into the CommandLine,
 * and FillDefaults settles the folders and the language left open. Values stay text until the
 * second pass, so a bad one gets a message worded here. The first failure ends the parse with a
 * message on standard error and no CommandLine. Scene names are tested apart, by CheckSceneNames,
 * because that needs the build's scene list, which the caller has to supply.
 */
#include "CommandLine.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include <CLI/CLI.hpp>

#include "board/generator/EndlessLevels.h"
#include "engine/core/Application.h"
#include "engine/scene/LocalClock.h"

namespace App {
namespace {

// The largest input script read: a script of a whole day's play at 60 frames a second with a
// line per frame stays far below it.
constexpr std::uintmax_t kMaxScriptBytes = 64 * 1024 * 1024;
// A level number: the last level the game makes.
constexpr long long kMaxLevel = Game::EndlessLevels::kLastLevel;
// Has to stay within an int, since CheckAutoplay narrows the checked number to one.
constexpr long long kMaxAutoplayWins = 999'999;

// The options as they were typed, before they are checked.
struct Given {
    bool headless = false;
    std::string data;
    std::string content;
    std::string lang;
    std::string clock;
    std::string frames;
    std::string log;
    // CheckAds parses this text whether or not --ads was typed, so the default must be a word that
    // ParseMode accepts; otherwise a run without the option would be refused.
    std::string ads = "ready";
    // One element per --screenshot, still in its N:PATH form.
    std::vector<std::string> screenshots;
    std::string script;
    std::string scene;
    std::string level;
    bool daily = false;
    std::string quitOnScene;
    // Empty both when --autoplay is missing and when it comes without K; only WasGiven tells the
    // two apart.
    std::string autoplay;
    // As with the adverts, the default goes through its check on every run and must be one of the
    // names in CheckStore.
    std::string store = "ok";
    std::string screen;
    std::string safeArea;
    std::string dpi;
};

// A check turns what was given for one option into its value in out; false and a message
// (without the "facets: " in front) when the value is not one the option takes.
using Check = bool (*)(const CLI::App& app, const Given& given, CommandLine& out,
                       std::string& error);

// The table of options, one entry each; a new option adds its line here and its check to
// kChecks below.
void AddOptions(CLI::App& app, Given& g) {
    // CLI11 keeps references to the fields of g and writes to them during the parse, so g must
    // live at least until app.parse has returned.
    app.add_flag("--headless", g.headless,
                 "No window and no sound device; virtual clock at 1/60 s per frame");
    app.add_option("--data", g.data, "Folder of the save file and the analytics log")
        ->type_name("DIR");
    app.add_option("--content", g.content, "Folder that holds StreamingAssets/ and Resources/")
        ->type_name("DIR");
    app.add_option("--lang", g.lang, "System language to report, e.g. zh_CN, zh_TW, en_US")
        ->type_name("CODE");
    app.add_option("--clock", g.clock, "Local wall clock at start, e.g. 2026-12-22T10:00:00")
        ->type_name("ISO");
    app.add_option("--frames", g.frames, "Quit after N frames")->type_name("N");
    app.add_option("--log", g.log, "Write the log to FILE as well")->type_name("FILE");
    app.add_option("--ads", g.ads,
                   "House adverts: ready (default), nofill (never ready), fail-init")
        ->type_name("MODE");
    // A vector option would otherwise go on swallowing the arguments after it; expected(1) limits
    // each occurrence to one value, and take_all gathers the values of repeated occurrences
    // instead of refusing them.
    app.add_option("--screenshot", g.screenshots, "Write frame N as a PNG file (repeatable)")
        ->type_name("N:PATH")
        ->expected(1)
        ->take_all();
    app.add_option("--script", g.script, "Input script: JSON lines of touches, screenshots, quit")
        ->type_name("FILE");
    app.add_option("--scene", g.scene,
                   "After the preload has done its loading, go to this scene instead of the cover")
        ->type_name("NAME");
    app.add_option("--level", g.level,
                   "The level to play (GameManager.CurrentLevel) when starting in BattleScene")
        ->type_name("N");
    app.add_flag("--daily", g.daily, "Start today's daily puzzle (by --clock) in the battle scene");
    app.add_option("--quit-on-scene", g.quitOnScene, "Quit at the first frame of that scene")
        ->type_name("NAME");
    // Zero or one value: K may be left out, and CheckAutoplay then finds an empty text.
    app.add_option("--autoplay", g.autoplay,
                   "The built-in player plays the game; with K, the run ends after K wins")
        ->type_name("[=K]")
        ->expected(0, 1);
    app.add_option("--store", g.store,
                   "House store: a confirmed purchase completes (ok, default), is cancelled "
                   "(cancel) or fails (fail)")
        ->type_name("MODE");
    app.add_option(
           "--screen", g.screen,
           "Screen size in pixels: a headless run's (default 720x1280), a window's at start")
        ->type_name("WxH");
    app.add_option("--safe-area", g.safeArea,
                   "Pixels a headless screen's device covers at its top and bottom")
        ->type_name("TOP,BOTTOM");
    app.add_option("--dpi", g.dpi, "Screen density in pixels per inch (a window's otherwise)")
        ->type_name("N");
}

// Counts occurrences, so an option typed with an empty value still counts as given. The name must
// be one that AddOptions registered, because CLI11 throws for a name it doesn't know.
bool WasGiven(const CLI::App& app, const char* option) {
    return app.count(option) > 0;
}

// A whole number in decimal digits from min to max; none for anything else (signs other than
// a leading minus, fractions, exponents, digits beyond the range).
std::optional<long long> WholeNumber(const std::string& text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks, takes no plus sign and ignores the locale. It stops at the first
    // character that doesn't fit, so "12a" yields 12 with at on the "a"; comparing at with end is
    // what refuses it. A number too big for long long comes back as an error, not as a wrapped
    // value.
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Callers pass the same limits as they gave WholeNumber, so that the message states the range
// really applied: "0" for --dpi gives "0" is not a whole number from 1 to 10000.
std::string NotAWholeNumber(const std::string& value, long long min, long long max) {
    return "\"" + value + "\" is not a whole number from " + std::to_string(min) + " to " +
           std::to_string(max);
}

// Options naming a folder, file, language or scene say something only when not empty; an empty
// one would quietly mean the default (the player's own save folder, for --data).
bool CheckNotEmpty(const CLI::App& app, const Given& g, CommandLine&, std::string& error) {
    // --frames, --level and --dpi need no entry, since WholeNumber refuses an empty text, and
    // --autoplay must have none, because empty is a valid value there.
    const std::pair<const char*, const std::string*> named[] = {
        {"--data", &g.data},     {"--content", &g.content},
        {"--lang", &g.lang},     {"--log", &g.log},
        {"--script", &g.script}, {"--scene", &g.scene},
        {"--clock", &g.clock},   {"--quit-on-scene", &g.quitOnScene}};
    for (const auto& [option, value] : named) {
        if (WasGiven(app, option) && value->empty()) {
            error = std::string(option) + ": the value is empty";
            return false;
        }
    }
    return true;
}

// Copies the values that need no conversion and can't fail. An empty string in out means "not
// given" from here on, which holds because CheckNotEmpty has already refused empty ones that were
// typed.
bool CheckPlainValues(const CLI::App&, const Given& g, CommandLine& out, std::string&) {
    out.headless = g.headless;
    out.dataPath = g.data;
    out.contentPath = g.content;
    out.locale = g.lang;
    out.logFile = g.log;
    out.scene = g.scene;
    out.quitOnScene = g.quitOnScene;
    return true;
}

bool CheckFrames(const CLI::App& app, const Given& g, CommandLine& out, std::string& error) {
    // Without the option, frames keeps its -1, which GameRun::Frame reads as a run without a frame
    // limit; a typed 0 is accepted and is a different value.
    if (!WasGiven(app, "--frames")) {
        return true;
    }
    // The upper limit is INT_MAX and not LONG_MAX, so the range is the same on platforms where
    // long has 32 bits and on those where it has 64.
    const std::optional<long long> frames = WholeNumber(g.frames, 0, INT_MAX);
    if (!frames) {
        error = "--frames: " + NotAWholeNumber(g.frames, 0, INT_MAX);
        return false;
    }
    out.frames = static_cast<long>(*frames);
    return true;
}

bool CheckLevel(const CLI::App& app, const Given& g, CommandLine& out, std::string& error) {
    if (!WasGiven(app, "--level")) {
        return true;
    }
    const std::optional<long long> level = WholeNumber(g.level, 1, kMaxLevel);
    if (!level) {
        error = "--level: " + NotAWholeNumber(g.level, 1, kMaxLevel);
        return false;
    }
    out.level = static_cast<int>(*level);
    return true;
}

// --daily plays today's puzzle in the battle scene: no other scene and no level number.
bool CheckDaily(const CLI::App& app, const Given& g, CommandLine& out, std::string& error) {
    out.daily = g.daily;
    if (!g.daily) {
        return true;
    }
    if (WasGiven(app, "--level")) {
        error = "--daily: plays the day's puzzle; leave out --level";
        return false;
    }
    // Naming BattleScene together with --daily is accepted, as it asks for the same thing. Without
    // --scene nothing is filled in here: out.scene stays empty and GameRun passes the daily start
    // on separately.
    if (WasGiven(app, "--scene") && g.scene != "BattleScene") {
        error = "--daily: starts in BattleScene, not \"" + g.scene + "\"";
        return false;
    }
    return true;
}

bool CheckAutoplay(const CLI::App& app, const Given& g, CommandLine& out, std::string& error) {
    if (!WasGiven(app, "--autoplay")) {
        return true;
    }
    // Without K the player plays on until the run ends otherwise.
    if (g.autoplay.empty()) {
        // Zero is not the same as no value: GameRun adds the built-in player whenever the optional
        // holds something. A typed K starts at 1, so --autoplay=0 is refused and 0 can only mean
        // "no limit".
        out.autoplay = 0;
        return true;
    }
    const std::optional<long long> wins = WholeNumber(g.autoplay, 1, kMaxAutoplayWins);
    if (!wins) {
        error = "--autoplay: \"" + g.autoplay + "\" is not a number of wins from 1 to " +
                std::to_string(kMaxAutoplayWins);
        return false;
    }
    out.autoplay = static_cast<int>(*wins);
    return true;
}

bool CheckClock(const CLI::App& app, const Given& g, CommandLine& out, std::string& error) {
    if (!WasGiven(app, "--clock")) {
        return true;
    }
    // Stored before it is tested; a failed parse leaves no value here, and ParseCommandLine then
    // drops the whole of out.
    out.clock = Engine::LocalClock::ParseIso(g.clock);
    if (!out.clock) {
        error = "--clock: \"" + g.clock + "\" is not a local time like 2026-12-22T10:00:00";
        return false;
    }
    return true;
}

bool CheckAds(const CLI::App&, const Given& g, CommandLine& out, std::string& error) {
    const std::optional<Services::HouseAdSdk::Mode> mode = Services::HouseAdSdk::ParseMode(g.ads);
    if (!mode) {
        error = "--ads: \"" + g.ads + "\" is not one of ready, nofill, fail-init";
        return false;
    }
    out.ads = *mode;
    return true;
}

bool CheckStore(const CLI::App&, const Given& g, CommandLine& out, std::string& error) {
    // Names match exactly, case included, so "OK" is refused. A new mode needs its row here and
    // its name in the message below and in the help text.
    static const std::pair<const char*, Services::HouseStore::Mode> kModes[] = {
        {"ok", Services::HouseStore::Mode::Ok},
        {"cancel", Services::HouseStore::Mode::Cancel},
        {"fail", Services::HouseStore::Mode::Fail}};
    for (const auto& [name, mode] : kModes) {
        if (g.store == name) {
            out.store = mode;
            return true;
        }
    }
    error = "--store: \"" + g.store + "\" is not one of ok, cancel, fail";
    return false;
}

bool CheckScreen(const CLI::App& app, const Given& g, CommandLine& out, std::string& error) {
    // The parser writes the two sides straight into out. Without the option they stay 0 x 0, the
    // sign for "not given" that HostOptions hands on to the host.
    if (WasGiven(app, "--screen") &&
        !Engine::InputScript::ParseScreenSize(g.screen, out.screenWidth, out.screenHeight)) {
        error = "--screen: \"" + g.screen + "\" is not a size like 1080x2400 (each side 1 to " +
                std::to_string(Engine::InputScript::kMaxScreenSide) + " pixels)";
        return false;
    }
    if (WasGiven(app, "--safe-area")) {
        // For "96,48" the comma is at 2, so the top is "96" and the bottom is the text from 3 on,
        // "48". Without a comma, the first substr takes the whole text and the bottom gets no
        // value. In "96,48,0" the bottom would be "48,0", which WholeNumber refuses at the second
        // comma.
        const std::size_t comma = g.safeArea.find(',');
        const std::optional<long long> top =
            WholeNumber(g.safeArea.substr(0, comma), 0, Engine::InputScript::kMaxScreenSide);
        const std::optional<long long> bottom =
            comma == std::string::npos
                ? std::nullopt
                : WholeNumber(g.safeArea.substr(comma + 1), 0, Engine::InputScript::kMaxScreenSide);
        // Both halves are tested before either is stored, so one valid number alone is never
        // taken.
        if (!top || !bottom) {
            error = "--safe-area: \"" + g.safeArea +
                    "\" is not two pixel counts like 96,48 (top, bottom), each from 0 to " +
                    std::to_string(Engine::InputScript::kMaxScreenSide);
            return false;
        }
        out.safeTop = static_cast<int>(*top);
        out.safeBottom = static_cast<int>(*bottom);
    }
    return true;
}

bool CheckDpi(const CLI::App& app, const Given& g, CommandLine& out, std::string& error) {
    // Left without a value, out.dpi makes HostOptions ask for the display's own density, except in
    // a browser build.
    if (!WasGiven(app, "--dpi")) {
        return true;
    }
    constexpr long long kMaxDpi = 10000;
    const std::optional<long long> dpi = WholeNumber(g.dpi, 1, kMaxDpi);
    if (!dpi) {
        error = "--dpi: " + NotAWholeNumber(g.dpi, 1, kMaxDpi);
        return false;
    }
    out.dpi = static_cast<float>(*dpi);
    return true;
}

// "N:PATH" with N a frame number from 1 on and a non-empty path.
bool CheckScreenshots(const CLI::App&, const Given& g, CommandLine& out, std::string& error) {
    for (const std::string& value : g.screenshots) {
        // Only the first colon separates, so the path may hold more of them: "600:a:b.png" is
        // frame 600 and path "a:b.png".
        const std::size_t colon = value.find(':');
        const std::optional<long long> frame =
            colon == std::string::npos ? std::nullopt
                                       : WholeNumber(value.substr(0, colon), 1, LLONG_MAX);
        // The frame is tested first: without a colon it has no value, and the sum on the right,
        // which would wrap round to 0, is not reached. For "600:" the colon is at 3 and the size
        // is 4, so the empty path is refused.
        if (!frame || colon + 1 >= value.size()) {
            error = "--screenshot: \"" + value +
                    "\" is not a frame number from 1 and a path, like 600:shot.png";
            return false;
        }
        out.screenshots.push_back({static_cast<std::uint64_t>(*frame), value.substr(colon + 1)});
    }
    return true;
}

// The script file is read whole, so only a regular file of a script's size is; a folder or a
// FIFO would read as nothing, or never end.
bool CheckScript(const CLI::App& app, const Given& g, CommandLine& out, std::string& error) {
    if (!WasGiven(app, "--script")) {
        return true;
    }
    const std::string prefix = "--script: " + g.script;
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes as the file itself.
    if (::stat(g.script.c_str(), &info) != 0) {
        error = prefix + " cannot be read (" + std::generic_category().message(errno) + ")";
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = prefix + " is a folder, not a script file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = prefix + " is not a regular file";
        return false;
    }
    // The limit itself still passes: 64 * 1024 * 1024 is 67108864 bytes, and the first size
    // refused is 67108865.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxScriptBytes) {
        error = prefix + " holds " + std::to_string(info.st_size) + " bytes, more than " +
                std::to_string(kMaxScriptBytes);
        return false;
    }
    // Opened only after the file's kind is known, because opening a FIFO for reading waits until
    // something opens it for writing.
    std::ifstream in(g.script, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a failed open, which sets the stream's fail bit without reaching the end. An empty
    // file gets past this and hands the parser an empty text.
    if (!in && !in.eof()) {
        error = prefix + " cannot be read";
        return false;
    }
    std::string why;
    // The parser says in why what it objects to; that becomes the end of the message, after the
    // file's name.
    out.script = Engine::InputScript::Parse(text.str(), why);
    if (!out.script) {
        error = prefix + ", " + why;
        return false;
    }
    return true;
}

// In the order their messages should come in when several options are wrong.
constexpr Check kChecks[] = {CheckNotEmpty, CheckPlainValues, CheckAutoplay, CheckFrames,
                             CheckLevel,    CheckDaily,       CheckClock,    CheckAds,
                             CheckStore,    CheckScreen,      CheckDpi,      CheckScreenshots,
                             CheckScript};

// A variable that is set but empty counts as unset, since it would otherwise give a path at the
// root, "/facets". With HOME=/home/user and no XDG_DATA_HOME the result is
// /home/user/.local/share/facets; with neither, it is a folder relative to the working directory.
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
    // With an error code, read_symlink reports failure instead of throwing, so a system without
    // /proc falls back to the working directory.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// What an option that was not given stands for.
void FillDefaults(CommandLine& out) {
    // An empty string is a reliable sign of "not given" only because CheckNotEmpty ran before;
    // this must therefore stay after the checks.
    if (out.dataPath.empty()) {
        out.dataPath = DefaultDataPath();
    }
    if (out.contentPath.empty()) {
        out.contentPath = ExecutableFolder();
    }
    if (out.locale.empty()) {
        out.locale = Engine::Application::EnvironmentLocale();
    }
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
    Given given;
    CLI::App app{"Facets: a triangle puzzle game", "facets"};
    AddOptions(app, given);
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
    CommandLine out;
    // Stops at the first failure, so one message is printed even when several options are wrong:
    // "--frames x --level 0" reports only --frames. Later checks may rely on earlier ones having
    // passed.
    for (const Check check : kChecks) {
        std::string error;
        if (!check(app, given, out, error)) {
            std::cerr << "facets: " << error << "\n";
            exitCode = 2;
            return std::nullopt;
        }
    }
    FillDefaults(out);
    exitCode = 0;
    return out;
}

bool CheckSceneNames(const CommandLine& options, const std::vector<std::string>& scenes,
                     int& exitCode) {
    // front() needs a list that isn't empty; with an empty list the name falls through to the
    // search below and is refused there. Only --scene is held to this, so --quit-on-scene may name
    // the first scene.
    if (!options.scene.empty() && !scenes.empty() && options.scene == scenes.front()) {
        std::cerr << "facets: --scene: \"" << options.scene
                  << "\" is the preload itself; name a scene that follows it\n";
        exitCode = 2;
        return false;
    }
    const std::pair<const char*, const std::string*> named[] = {
        {"--scene", &options.scene}, {"--quit-on-scene", &options.quitOnScene}};
    for (const auto& [option, name] : named) {
        // An empty name means the option was not given, so there is nothing to look up.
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
    // exitCode is left as it was on success; only a refused name sets it.
    return true;
}

}  // namespace App
