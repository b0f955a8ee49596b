#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Runtime.h"
#include "framework/messaging/MessagingDelegate.h"

namespace TOOLS {

class MessageNode;

// What the message bus holds for the whole run: the global handlers by tag and the registered
// nodes. One per run, so two runs in one process never hear each other's messages.
class MessageBusState : public Engine::RuntimeService {
public:
    explicit MessageBusState(Engine::Runtime&) {}

    // Lists a node once, after the nodes listed before it; dead nodes are dropped first.
    void AddNode(const Engine::Handle<MessageNode>& node) {
        std::erase_if(nodes, [](const auto& n) { return !n; });
        if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
            nodes.push_back(node);
        }
    }
    void RemoveNode(const Engine::Handle<MessageNode>& node) {
        std::erase_if(nodes, [&](const auto& n) { return !n || n == node; });
    }

    // Tag → handlers; an empty list stands for none.
    std::map<std::string, std::vector<MessagingDelegate>> messages;
    std::vector<Engine::Handle<MessageNode>> nodes;
};

}  // namespace TOOLS
