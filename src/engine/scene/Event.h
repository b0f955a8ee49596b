#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Variant.h"
#include "engine/scene/VariantConvert.h"
#include "engine/scene/fwd.h"

namespace Engine {

// A designer-connected call: the operation of a component type on a target object, with an
// optional fixed argument.
struct PersistentCall {
    Handle<GameObject> target;
    std::string typeName;
    std::string operation;
    Variant argument;
};

// The non-template part of Event: the calls connected in scene and template files.
class EventBase {
public:
    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

protected:
    void InvokePersistent(const std::vector<Variant>& arguments) const;

private:
    std::vector<PersistentCall> persistent_;
};

// An event with designer-connected calls (run first, in file order) and listeners added by code
// (run after, in the order added). Listeners added or removed while it runs count from the next
// invocation on.
template <class... Args>
class Event : public EventBase {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (!persistentCalls().empty()) {
            InvokePersistent({ToVariant(args)...});
        }
        const auto snapshot = listeners_;
        for (const auto& l : snapshot) {
            l.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace Engine
