#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"

namespace TOOLS {

// The pager's page filling: the page object, the page number it is to show, and whether the
// pool is being made (true) or the page was refilled after a scroll (false).
using SimpleGestureRefreshEvent = Engine::Event<Engine::Handle<Engine::GameObject>, int, bool>;

}  // namespace TOOLS
