#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Runtime.h"
#include "framework/MessagingDelegate.h"

namespace TOOLS {

class MessageNode;

// What the message bus holds for the whole run: the global handlers by tag and the registered
// nodes. One per run, so two runs in one process never hear each other's messages.
class MessageBusState : public Engine::RuntimeService {
public:
    explicit MessageBusState(Engine::Runtime&) {}

    // Tag → handlers; an empty list stands for none.
    std::map<std::string, std::vector<MessagingDelegate>> messages;
    std::vector<Engine::Handle<MessageNode>> nodes;
};

}  // namespace TOOLS
