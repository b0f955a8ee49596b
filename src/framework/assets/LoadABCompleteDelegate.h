#pragma once

#include <functional>
#include <memory>

#include "engine/assets/AssetBundle.h"

namespace TOOLS {

// Receives the bundle that a load opened; none when its file could not be read.
using LoadABCompleteDelegate = std::function<void(std::shared_ptr<Engine::AssetBundle> ab)>;

}  // namespace TOOLS
