#pragma once

#include "framework/managers/ManagerGroup.h"
#include "framework/managers/SingletonBase.h"

namespace TOOLS {

// Base of a single-instance manager that is one more component of "_ManagerGroup". The order in
// which managers are first asked for is the order of their components there.
template <class T>
using SingletonGroupMB = SingletonBase<T, ManagerGroup>;

}  // namespace TOOLS
