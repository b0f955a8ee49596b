/*
 * Keeps the process-wide application settings and answers questions about them through static
 * functions. All of it lives in one state object made on first use; Configure replaces the
 * settings and rebuilds the two content paths derived from them. The frame rate and the quit
 * handler are held beside the settings, so Configure leaves them alone. The locale functions turn
 * the environment's or the settings' locale text into one of the supported languages.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Engine {
namespace {

struct State {
    Application::Settings settings;
    // Stored rather than joined on each call, because the getters return references.
    std::string streamingAssets;
    std::string resources;
    int targetFrameRate = -1;
    std::function<void()> quit;

    // Makes the paths valid before any Configure: the default settings give "./StreamingAssets"
    // and "./Resources".
    State() { Apply(); }
    void Apply() {
        streamingAssets = settings.contentPath + "/StreamingAssets";
        resources = settings.contentPath + "/Resources";
    }
};

State& TheState() {
    // Being local to the function, it is ready even for a caller that runs during static
    // initialisation.
    static State state;
    return state;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

void Application::Configure(const Settings& settings) {
    TheState().settings = settings;
    TheState().Apply();
}

const Application::Settings& Application::settings() {
    return TheState().settings;
}
const std::string& Application::streamingAssetsPath() {
    return TheState().streamingAssets;
}
const std::string& Application::resourcesPath() {
    return TheState().resources;
}
const std::string& Application::persistentDataPath() {
    return TheState().settings.persistentDataPath;
}
RuntimePlatform Application::platform() {
    return TheState().settings.platform;
}
bool Application::isEditor() {
    return platform() == RuntimePlatform::WindowsEditor;
}
const std::string& Application::version() {
    return TheState().settings.version;
}
SystemLanguage Application::systemLanguage() {
    return LanguageFromLocale(TheState().settings.locale);
}
int Application::targetFrameRate() {
    return TheState().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    TheState().targetFrameRate = framesPerSecond;
}

void Application::Quit() {
    // Without a handler installed, Quit does nothing.
    if (TheState().quit) {
        TheState().quit();
    }
}

void Application::SetQuitHandler(std::function<void()> handler) {
    TheState().quit = std::move(handler);
}

SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    // Cuts the encoding and modifier, so "zh_TW.UTF-8" becomes "zh_tw" and, below, Traditional.
    // "zh-Hant" becomes "zh_hant" by the same steps, and "C.UTF-8" becomes "c", which counts as
    // English.
    std::string code = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::replace(code.begin(), code.end(), '-', '_');
    if (code == "zh" || code.rfind("zh_", 0) == 0) {
        const bool traditional =
            code.find("_tw") != std::string::npos || code.find("_hk") != std::string::npos ||
            code.find("_mo") != std::string::npos || code.find("_hant") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    if (code == "en" || code.rfind("en_", 0) == 0 || code == "c" || code == "posix") {
        return SystemLanguage::English;
    }
    return SystemLanguage::Other;
}

std::string Application::EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty is passed over like a missing one.
        if (value && *value) {
            return value;
        }
    }
    return "en_US";
}

}  // namespace Engine
