/*
 * Declares the managers the singleton tests ask for: one that lives on its own object and two that
 * share the group's object, so that sharing and order can be checked.
 */
#pragma once

#include "framework/managers/SingletonBaseMB.h"
#include "framework/managers/SingletonGroupMB.h"

namespace Testing {

class BaseManager : public TOOLS::SingletonBaseMB<BaseManager> {
    ENGINE_COMPONENT(BaseManager, TOOLS::SingletonBaseMB<BaseManager>, "Test.BaseManager")
};

class GroupA : public TOOLS::SingletonGroupMB<GroupA> {
    ENGINE_COMPONENT(GroupA, TOOLS::SingletonGroupMB<GroupA>, "Test.GroupA")
};

class GroupB : public TOOLS::SingletonGroupMB<GroupB> {
    ENGINE_COMPONENT(GroupB, TOOLS::SingletonGroupMB<GroupB>, "Test.GroupB")
};

}  // namespace Testing
