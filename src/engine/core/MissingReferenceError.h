#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Thrown when code reaches through a handle whose object has been destroyed; the frame loop
// catches it, logs it and goes on with the next component.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine
