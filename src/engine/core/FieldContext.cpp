/*
 * Joins the pushed path parts with '/' and puts them before the message, as in "a/b: text"; at an
 * empty path the message is kept bare.
 */
#include "engine/core/FieldContext.h"

namespace Engine {

std::string FieldContext::Location() const {
    std::string out;
    for (const std::string& part : path_) {
        if (!out.empty()) {
            out += '/';
        }
        out += part;
    }
    return out;
}

void FieldContext::Error(const std::string& message) {
    if (errors_.size() >= kMaxErrors) {
        ++droppedErrors_;
        return;
    }
    const std::string where = Location();
    errors_.push_back(where.empty() ? message : where + ": " + message);
}

}  // namespace Engine
