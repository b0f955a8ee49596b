// Any text read as an input script: a script or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    Engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
