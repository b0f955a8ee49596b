#include "framework/managers/ManagerGroup.h"

namespace TOOLS {

void ManagerGroup::CreateManagerGroup() {
    if (_managerGroup) {
        return;
    }
    std::lock_guard lock(_lock);
    if (_managerGroup) {
        return;
    }
    _managerGroup = Engine::GameObject::Create("_ManagerGroup");
    _managerGroup->SetTag("_ManagerGroup");
    Engine::GameObject::DontDestroyOnLoad(_managerGroup);
}

Engine::Handle<Engine::GameObject> ManagerGroup::Container() {
    std::lock_guard lock(_lock);
    if (!_managerGroup) {
        CreateManagerGroup();
    }
    return _managerGroup;
}

}  // namespace TOOLS
