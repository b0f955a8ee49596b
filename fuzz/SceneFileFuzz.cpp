// Any text loaded as a scene: the parts that make sense load, the rest is reported.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/BoardTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "support/TestRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Log::SetStandardErrorEnabled(false);
        Game::RegisterBoardTypes();
        return true;
    }();
    (void)ready;
    Testing::TestRuntime rt;
    rt.AddScene("Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    rt.runtime().scenes().LoadSceneNow("Fuzz");
    rt.Step(2);
    return 0;
}
