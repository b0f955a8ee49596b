/*
 * Lets field readers that know just the base FieldContext resolve references: a dynamic_cast finds
 * out whether the context is a SceneFieldContext, which then does the lookup.
 */
#include "engine/scene/SceneFieldContext.h"

#include "engine/assets/Asset.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Handle<GameObject> SceneFieldContext::ObjectIn(FieldContext& ctx, const std::string& path) {
    if (auto* scene = dynamic_cast<SceneFieldContext*>(&ctx)) {
        return scene->ResolveObject(path);
    }
    // The error goes into the context's list, and the empty result lets reading go on.
    ctx.Error("object references are not allowed here (\"" + path + "\")");
    return {};
}

std::shared_ptr<Asset> SceneFieldContext::AssetIn(FieldContext& ctx, const std::string& kind,
                                                  const std::string& name) {
    if (auto* scene = dynamic_cast<SceneFieldContext*>(&ctx)) {
        return scene->ResolveAsset(kind, name);
    }
    ctx.Error(kind + " references are not allowed here (\"" + name + "\")");
    return nullptr;
}

}  // namespace Engine
