#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/messaging/MessagingDelegate.h"

namespace TOOLS {

// Per-object handler tables of the message bus. A node is registered with MessageCenter while
// it is enabled and active, so HandleMessage reaches it; its handlers survive disabling.
class MessageNode : public Engine::Component {
    ENGINE_COMPONENT(MessageNode, Engine::Component, "TOOLS.MessageNode")

public:
    void AddMessageListener(const std::string& tag, const MessagingDelegate& message);
    void RemoveMessageListener(const std::string& tag, const MessagingDelegate& message);
    // Empties the tag's handlers; the tag stays, mapped to none.
    void RemoveMessageListener(const std::string& tag);
    void ClearAllListener();
    void Handle(const std::string& messageTag, const std::any& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // An empty list is the same as none.
    std::map<std::string, std::vector<MessagingDelegate>> messageDic;
};

}  // namespace TOOLS
