#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/messaging/MessagingDelegate.h"

namespace TOOLS {

class MessageNode;

// The message bus of string tags, with two paths that never reach each other's handlers:
// SendMessage runs the global handlers of a tag; HandleMessage hands the message to the
// registered MessageNodes. Main thread only; a tag without handlers is a silent no-op. The
// handlers and nodes belong to the run (MessageBusState): calling with no run is a logic error.
class MessageCenter {
public:
    MessageCenter() = delete;

    static void AddMessageListener(const std::string& messageTag, const MessagingDelegate& handler);
    // Removes the last occurrence of the handler; the tag stays in the map.
    static void RemoveMessageListener(const std::string& messageTag,
                                      const MessagingDelegate& handler);
    static void SendMessage(const std::string& messageTag, const std::any& data = {});

    static void RegisterMessageNode(MessageNode& node);
    static void UnRegisterMessageNode(MessageNode& node);
    // Nodes are reached in the order they were registered; a node whose own object is inactive
    // is passed over unless ignoreNoActive. A node that is unregistered or destroyed by an
    // earlier handler of the same walk is passed over too.
    static void HandleMessage(const std::string& messageTag, const std::any& data = {},
                              bool ignoreNoActive = false);

    static bool HasTag(const std::string& messageTag);
    static std::size_t HandlerCount(const std::string& messageTag);
    static std::size_t NodeCount();

private:
    static std::map<std::string, std::vector<MessagingDelegate>>& messages();
    static std::vector<Engine::Handle<MessageNode>>& messageNodes();
};

}  // namespace TOOLS
