#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// What a field reader needs beyond the JSON value: where errors go, with the path of the value
// being read. Scene and template loading use a context that also resolves references
// (SceneFieldContext).
class FieldContext {
public:
    virtual ~FieldContext() = default;

    // The path of the value being read, for messages: "components/Game.Battle/chessboardScale".
    void Push(const std::string& part) { path_.push_back(part); }
    void Pop() { path_.pop_back(); }
    std::string Location() const;

    // A file can hold a problem in every value; the messages kept are bounded, the rest counted.
    static constexpr std::size_t kMaxErrors = 100;

    void Error(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }
    // Problems beyond the first kMaxErrors, counted but not kept.
    std::size_t droppedErrors() const { return droppedErrors_; }

private:
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
    std::size_t droppedErrors_ = 0;
};

}  // namespace Engine
