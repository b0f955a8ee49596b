#pragma once

#include <string>
#include <variant>

namespace Services {

// One parameter value of an analytics event: a flag, a whole number, a number or a text.
using AnalyticsValue = std::variant<bool, int, double, std::string>;

}  // namespace Services
