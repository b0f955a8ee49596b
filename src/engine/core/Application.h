#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/RuntimePlatform.h"
#include "engine/core/SystemLanguage.h"

namespace Engine {

// Application services: where content and data live, which platform and language this is, the
// version, the target frame rate, and quitting.
class Application {
public:
    struct Settings {
        std::string contentPath = ".";         // holds StreamingAssets/ and Resources/
        std::string persistentDataPath = ".";  // save file, analytics log
        RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
        std::string locale = "en_US";  // as in LANG: "zh_CN", "zh_TW.UTF-8", "en_US"
        std::string version = FACETS_VERSION;
    };

    static void Configure(const Settings& settings);
    static const Settings& settings();

    static const std::string& streamingAssetsPath();
    static const std::string& resourcesPath();
    static const std::string& persistentDataPath();
    static RuntimePlatform platform();
    static bool isEditor();
    static const std::string& version();
    static SystemLanguage systemLanguage();

    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Ends the run after the current frame.
    static void Quit();
    // What Quit does: the running frame loop installs its own while it exists (the core knows
    // no frame loop of its own).
    static void SetQuitHandler(std::function<void()> handler);

    // "zh_CN" and the other Simplified Chinese locales, "zh_TW"/"zh_HK"/"zh_MO" Traditional,
    // "en…" English, anything else Other.
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    // The locale the environment reports (LC_ALL, LC_MESSAGES, LANG), or "en_US".
    static std::string EnvironmentLocale();
};

}  // namespace Engine
