#pragma once

#include <map>
#include <string>

namespace Services {

// Text extras of an advert request or show call, by key ("Scenario", …).
using AdExtras = std::map<std::string, std::string>;

}  // namespace Services
