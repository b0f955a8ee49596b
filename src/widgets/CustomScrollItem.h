#pragma once

#include "engine/scene/Component.h"

namespace TOOLS {

// The item component of a recycling list's nodes. Loop items are told which data item
// (0-based blank index) they now show; derived items override RefreshItem to show it.
class CustomScrollItem : public Engine::Component {
    ENGINE_COMPONENT(CustomScrollItem, Engine::Component, "TOOLS.CustomScrollItem")

public:
    virtual void RefreshItem(int index) { static_cast<void>(index); }
};

}  // namespace TOOLS
