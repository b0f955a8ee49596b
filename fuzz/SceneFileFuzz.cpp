// Any text loaded as a scene: the parts that make sense load, the rest is reported.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "board/BoardTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "support/TestRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Log::SetStandardErrorEnabled(false);
        Game::RegisterBoardTypes();
        // A scene may make the game manager, which saves: into a folder of this run's own.
        static const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("facets-fuzz-" + std::to_string(::getpid()));
        Engine::Application::Settings settings = Engine::Application::settings();
        settings.persistentDataPath = folder.string();
        Engine::Application::Configure(settings);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)ready;
    Testing::TestRuntime rt;
    rt.AddScene("Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    rt.runtime().scenes().LoadSceneNow("Fuzz");
    rt.Step(2);
    return 0;
}
