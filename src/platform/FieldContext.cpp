/*
 * Collects errors of field readers, each prefixed with the path of the value being read. The two
 * resolvers here refuse references with an error and return null; a derived context overrides them
 * where references are allowed.
 */
#include "platform/FieldContext.h"

#include "platform/Asset.h"
#include "platform/GameObject.h"

namespace Engine {

Handle<GameObject> FieldContext::ResolveObject(const std::string& path) {
    Error("object references are not allowed here (\"" + path + "\")");
    return {};
}

std::shared_ptr<Asset> FieldContext::ResolveAsset(const std::string& kind,
                                                  const std::string& name) {
    Error(kind + " references are not allowed here (\"" + name + "\")");
    return nullptr;
}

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
    const std::string where = Location();
    // With "components" and "Game.Battle" pushed, the line starts "components/Game.Battle: "; with
    // nothing pushed it is the bare message.
    errors_.push_back(where.empty() ? message : where + ": " + message);
}

}  // namespace Engine
