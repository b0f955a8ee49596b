#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Event.h"

namespace TOOLS {

class CustomScrollView;

// The event of a recycling list: its designer-connected listeners take the list.
using CustomScrollViewEvent = Engine::Event<Engine::Handle<CustomScrollView>>;

}  // namespace TOOLS
