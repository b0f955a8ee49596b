#include "engine/scene/SceneLoader.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/SceneFieldContext.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {
namespace {

const std::set<std::string> kNodeKeys = {"name",     "tag",   "layer",      "active",  "position",
                                         "rotation", "scale", "components", "children"};

class TreeBuilder : public SceneFieldContext {
public:
    explicit TreeBuilder(World& world) : world_(world) {}

    Handle<GameObject> ResolveObject(const std::string& path) override {
        auto it = paths_.find(path);
        return it == paths_.end() ? Handle<GameObject>() : Handle<GameObject>(it->second);
    }

    std::shared_ptr<Asset> ResolveAsset(const std::string& kind, const std::string& name) override {
        return Resources::Load(kind, name);
    }

    GameObject* BuildNode(const nlohmann::json& node, Transform* parent,
                          const std::string& parentPath) {
        const std::string name = node.contains("name") && node["name"].is_string()
                                     ? node["name"].get<std::string>()
                                     : "GameObject";
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        Push(name);
        GameObject& object = world_.CreateObject(name, parent);
        paths_.emplace(path, &object);
        built_.push_back(&object);

        for (const auto& [key, value] : node.items()) {
            if (!kNodeKeys.count(key)) {
                Error("unknown key \"" + key + "\"");
            }
        }
        ReadNodeValues(node, object);

        if (node.contains("components")) {
            const nlohmann::json& components = node["components"];
            if (!components.is_array()) {
                Error("\"components\" must be a list");
            } else {
                for (const nlohmann::json& entry : components) {
                    AddComponent(entry, object, path);
                }
            }
        }
        if (node.contains("children")) {
            const nlohmann::json& children = node["children"];
            if (!children.is_array()) {
                Error("\"children\" must be a list");
            } else {
                for (const nlohmann::json& child : children) {
                    if (child.is_object()) {
                        BuildNode(child, &object.transform(), path);
                    } else {
                        Error("a child must be an object node");
                    }
                }
            }
        }
        Pop();
        return &object;
    }

    // Designer values go in once the whole tree exists, so references can point anywhere in it.
    void ApplyFields() {
        for (const Pending& p : pending_) {
            if (!p.component) {
                continue;
            }
            Push(p.path);
            Push(p.component->GetTypeInfo().name());
            for (const auto& [key, value] : p.entry->items()) {
                if (key == "type" || key == "enabled") {
                    continue;
                }
                const FieldInfo* field = p.component->GetTypeInfo().FindField(key);
                if (!field) {
                    Error("unknown field \"" + key + "\"");
                    continue;
                }
                Push(key);
                field->read(static_cast<Component*>(p.component.Get()), value, *this);
                Pop();
            }
            Pop();
            Pop();
        }
    }

    void Report(const std::string& fileName) const {
        for (const std::string& e : errors()) {
            Log::Error(fileName + ": " + e);
        }
    }

private:
    struct Pending {
        Handle<Component> component;
        const nlohmann::json* entry;
        std::string path;
    };

    void ReadNodeValues(const nlohmann::json& node, GameObject& object) {
        if (node.contains("tag")) {
            const auto& tag = node["tag"];
            if (!tag.is_string() || !ProjectSettings::HasTag(tag.get<std::string>())) {
                Error("unknown tag " + detail::Describe(tag));
            } else {
                object.SetTag(tag.get<std::string>());
            }
        }
        if (node.contains("layer")) {
            const auto& layer = node["layer"];
            int index = -1;
            if (layer.is_string()) {
                index = ProjectSettings::LayerIndex(layer.get<std::string>());
            } else if (layer.is_number_integer()) {
                index = layer.get<int>();
            }
            if (index < 0 || index >= ProjectSettings::kLayerCount) {
                Error("unknown layer " + detail::Describe(layer));
            } else {
                object.SetLayer(index);
            }
        }
        if (node.contains("active")) {
            if (!node["active"].is_boolean()) {
                Error("\"active\" must be true or false");
            } else {
                object.SetActive(node["active"].get<bool>());
            }
        }
        Transform& t = object.transform();
        Vector3 v;
        if (node.contains("position") && ReadVector(node["position"], "position", v, 0.0f)) {
            t.SetLocalPosition(v);
        }
        if (node.contains("scale") && ReadVector(node["scale"], "scale", v, 1.0f)) {
            t.SetLocalScale(v);
        }
        if (node.contains("rotation")) {
            if (!node["rotation"].is_number()) {
                Error("\"rotation\" must be a number of degrees");
            } else {
                t.SetLocalRotation(node["rotation"].get<float>());
            }
        }
    }

    bool ReadVector(const nlohmann::json& j, const char* key, Vector3& out, float defaultZ) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3 || !j[0].is_number() ||
            !j[1].is_number() || (j.size() == 3 && !j[2].is_number())) {
            Error(std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
            return false;
        }
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : defaultZ};
        return true;
    }

    void AddComponent(const nlohmann::json& entry, GameObject& object, const std::string& path) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error("a component needs a \"type\"");
            return;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->CanCreate()) {
            Error("unknown component type " + typeName);
            return;
        }
        if (type == &Transform::StaticType()) {
            Error("the transform is given by \"position\", \"rotation\" and \"scale\"");
            return;
        }
        Handle<Component> component = object.AddComponent(*type);
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean()) {
                component->SetEnabled(entry["enabled"].get<bool>());
            } else {
                Error(typeName + ": \"enabled\" must be true or false");
            }
        }
        pending_.push_back({component, &entry, path});
    }

    World& world_;
    std::map<std::string, GameObject*> paths_;
    std::vector<GameObject*> built_;
    std::vector<Pending> pending_;
};

}  // namespace

void SceneLoader::Load(const std::string& fileName, const nlohmann::json& scene) {
    World& world = Runtime::Current().world();
    TreeBuilder builder(world);
    std::vector<GameObject*> roots;
    world.BeginBuild();
    for (const auto& [key, value] : scene.items()) {
        if (key != "objects") {
            builder.Error("unknown key \"" + key + "\"");
        }
    }
    if (scene.contains("objects") && scene["objects"].is_array()) {
        for (const nlohmann::json& node : scene["objects"]) {
            if (node.is_object()) {
                roots.push_back(builder.BuildNode(node, nullptr, ""));
            } else {
                builder.Error("a top-level entry must be an object node");
            }
        }
    } else {
        builder.Error("\"objects\" must be a list of object nodes");
    }
    builder.ApplyFields();
    builder.Report(fileName);
    world.EndBuild(roots);
}

Handle<GameObject> SceneLoader::Instantiate(const Template& source, Transform* parent) {
    World& world = Runtime::Current().world();
    TreeBuilder builder(world);
    world.BeginBuild();
    GameObject* root = builder.BuildNode(source.root(), parent, "");
    builder.ApplyFields();
    if (!source.problemsReported()) {
        builder.Report(source.name() + ".prefab.json");
        source.SetProblemsReported();
    }
    Handle<GameObject> handle(root);
    world.EndBuild({root});
    return handle;
}

}  // namespace Engine
