#pragma once

#include <string>

namespace Services {

// Hears how the start of the advertising SDK ended. Called on the SDK's own thread.
class AdInitListener {
public:
    virtual ~AdInitListener() = default;
    virtual void OnInitSuccess() = 0;
    virtual void OnInitFail(const std::string& message) = 0;
};

}  // namespace Services
