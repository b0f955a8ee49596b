#include "framework/messaging/MessageNode.h"

#include <algorithm>

#include "engine/scene/TypeRegistry.h"
#include "framework/messaging/MessageBusState.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(MessageNode)

// A node lists itself on the run's bus, which MessageCenter::HandleMessage walks.
void MessageNode::OnEnable() {
    Engine::Runtime::Current().Service<MessageBusState>().AddNode(Engine::MakeHandle(this));
}
void MessageNode::OnDisable() {
    Engine::Runtime::Current().Service<MessageBusState>().RemoveNode(Engine::MakeHandle(this));
}
void MessageNode::OnDestroy() {
    Engine::Runtime::Current().Service<MessageBusState>().RemoveNode(Engine::MakeHandle(this));
}

void MessageNode::AddMessageListener(const std::string& tag, const MessagingDelegate& message) {
    messageDic[tag].push_back(message);
}

void MessageNode::RemoveMessageListener(const std::string& tag, const MessagingDelegate& message) {
    auto it = messageDic.find(tag);
    if (it == messageDic.end()) {
        return;
    }
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), message);
    if (last != list.rend()) {
        list.erase(std::next(last).base());
    }
}

void MessageNode::RemoveMessageListener(const std::string& tag) {
    auto it = messageDic.find(tag);
    if (it != messageDic.end()) {
        it->second.clear();
    }
}

void MessageNode::ClearAllListener() {
    messageDic.clear();
}

void MessageNode::Handle(const std::string& messageTag, const std::any& data) {
    auto it = messageDic.find(messageTag);
    if (it == messageDic.end() || it->second.empty()) {
        return;
    }
    const std::vector<MessagingDelegate> snapshot = it->second;
    for (const MessagingDelegate& handler : snapshot) {
        if (handler) {
            handler(data);
        }
    }
}

}  // namespace TOOLS
