#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"

namespace Engine {

class Asset;
class GameObject;

// What a field reader needs beyond the JSON value: where references lead and where errors go.
// The base resolves nothing; scene and template loading resolve object paths and assets.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    virtual Handle<GameObject> ResolveObject(const std::string& path);
    virtual std::shared_ptr<Asset> ResolveAsset(const std::string& kind, const std::string& name);

    // The path of the value being read, for messages: "components/Game.Battle/chessboardScale".
    void Push(const std::string& part) { path_.push_back(part); }
    void Pop() { path_.pop_back(); }
    std::string Location() const;

    void Error(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
};

}  // namespace Engine
