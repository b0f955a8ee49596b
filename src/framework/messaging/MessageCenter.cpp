#include "framework/messaging/MessageCenter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "framework/messaging/MessageBusState.h"
#include "framework/messaging/MessageNode.h"

namespace TOOLS {

std::map<std::string, std::vector<MessagingDelegate>>& MessageCenter::messages() {
    return Engine::Runtime::Current().Service<MessageBusState>().messages;
}

std::vector<Engine::Handle<MessageNode>>& MessageCenter::messageNodes() {
    return Engine::Runtime::Current().Service<MessageBusState>().nodes;
}

void MessageCenter::AddMessageListener(const std::string& messageTag,
                                       const MessagingDelegate& handler) {
    messages()[messageTag].push_back(handler);
}

void MessageCenter::RemoveMessageListener(const std::string& messageTag,
                                          const MessagingDelegate& handler) {
    auto it = messages().find(messageTag);
    if (it == messages().end()) {
        return;
    }
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), handler);
    if (last != list.rend()) {
        list.erase(std::next(last).base());
    }
}

void MessageCenter::SendMessage(const std::string& messageTag, const std::any& data) {
    auto it = messages().find(messageTag);
    if (it == messages().end() || it->second.empty()) {
        return;
    }
    const std::vector<MessagingDelegate> snapshot = it->second;
    for (const MessagingDelegate& handler : snapshot) {
        if (handler) {
            handler(data);
        }
    }
}

void MessageCenter::RegisterMessageNode(MessageNode& node) {
    Engine::Runtime::Current().Service<MessageBusState>().AddNode(Engine::MakeHandle(&node));
}

void MessageCenter::UnRegisterMessageNode(MessageNode& node) {
    Engine::Runtime::Current().Service<MessageBusState>().RemoveNode(Engine::MakeHandle(&node));
}

void MessageCenter::HandleMessage(const std::string& messageTag, const std::any& data,
                                  bool ignoreNoActive) {
    // Walk a copy: a handler that enables, disables or destroys a node must not break the walk.
    const std::vector<Engine::Handle<MessageNode>> snapshot = messageNodes();
    const auto& live = messageNodes();
    for (const Engine::Handle<MessageNode>& node : snapshot) {
        if (!node || std::find(live.begin(), live.end(), node) == live.end()) {
            continue;
        }
        if (ignoreNoActive || node->gameObject().activeSelf()) {
            node->Handle(messageTag, data);
        }
    }
}

bool MessageCenter::HasTag(const std::string& messageTag) {
    return messages().count(messageTag) != 0;
}

std::size_t MessageCenter::HandlerCount(const std::string& messageTag) {
    auto it = messages().find(messageTag);
    return it == messages().end() ? 0 : it->second.size();
}

std::size_t MessageCenter::NodeCount() {
    return static_cast<std::size_t>(std::count_if(messageNodes().begin(), messageNodes().end(),
                                                  [](const auto& n) { return bool(n); }));
}

}  // namespace TOOLS
