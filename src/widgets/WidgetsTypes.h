#pragma once

namespace TOOLS {

// Makes the list widgets' component types known to scene files.
void RegisterWidgetsTypes();

}  // namespace TOOLS
