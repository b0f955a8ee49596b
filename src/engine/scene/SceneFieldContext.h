#pragma once

#include <memory>
#include <string>

#include "engine/assets/fwd.h"
#include "engine/core/FieldContext.h"
#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"

namespace Engine {

// The context of a scene or template file being read: references to objects of the same file
// (by path from the top) and to assets lead somewhere. Anywhere else (a record, say) a
// reference is an error.
class SceneFieldContext : public FieldContext {
public:
    virtual Handle<GameObject> ResolveObject(const std::string& path) = 0;
    virtual std::shared_ptr<Asset> ResolveAsset(const std::string& kind,
                                                const std::string& name) = 0;

    // What the path leads to in ctx; none, after an error line, outside a scene file.
    static Handle<GameObject> ObjectIn(FieldContext& ctx, const std::string& path);
    static std::shared_ptr<Asset> AssetIn(FieldContext& ctx, const std::string& kind,
                                          const std::string& name);
};

}  // namespace Engine
