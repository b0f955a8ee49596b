/*
 * Turns parsed scene and template JSON into live objects in two passes. The first walks the nodes
 * depth first, creates each object with its components and files its path in a PathIndex; the
 * second reads the component fields, once the whole tree exists. TreeBuilder carries the state
 * between the passes and is itself the context that field readers ask for objects and assets.
 * Errors gather in it and are logged after the second pass. Both entry points keep the whole build
 * between the world's BeginBuild and EndBuild.
 */
#include "engine/scene/SceneLoader.h"

#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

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

// Keys a node may have; another key is reported, but the node is still built.
const std::set<std::string> kNodeKeys = {"name",     "tag",   "layer",      "active",  "position",
                                         "rotation", "scale", "components", "children"};

// The objects of a file by their path from the top ("Canvas/BattleForm/TipsBtn"), the first
// object built of each path. Paths are kept as a tree of their parts, each part stored once, so
// the index grows with the file and not with the depth of its objects times their number.
class PathIndex {
public:
    // Entry 0 stands for the nameless top; real parts start at 1, and Find uses -1 for a path that
    // leads nowhere.
    static constexpr int kTop = 0;

    PathIndex() : parts_(1) {}

    // The entry of the path parentEntry + "/" + name (of name alone under kTop), made when new;
    // the object is recorded when the entry has none yet.
    int Add(int parentEntry, const std::string& name, GameObject* object) {
        // A name may hold slashes itself. With Canvas at entry 1, adding "Form/Btn" under it makes
        // Form 2 and Btn 3 and returns 3; Form has no object until one of that path is added.
        int entry = parentEntry;
        ForEachPart(name, [&](std::string_view part) { entry = AddChild(entry, part); });
        // Siblings of the same name share an entry, so the children of both are filed under one
        // path, while the path itself leads to the first.
        if (!parts_[entry].object) {
            parts_[entry].object = object;
        }
        return entry;
    }

    GameObject* Find(const std::string& path) const {
        int entry = kTop;
        // Once a part is missing, entry stays -1 and the remaining parts are skipped.
        ForEachPart(path, [&](std::string_view part) {
            if (entry >= 0) {
                const auto it = children_.find({entry, std::string(part)});
                entry = it == children_.end() ? -1 : it->second;
            }
        });
        // Null also for an entry that exists just as a step of a slashed name.
        return entry > kTop ? parts_[entry].object : nullptr;
    }

    // Climbs from the entry to the top, then joins the names in reverse; the top itself gives an
    // empty string.
    std::string PathOf(int entry) const {
        std::vector<const std::string*> names;
        for (; entry > kTop; entry = parts_[entry].parent) {
            names.push_back(&parts_[entry].name);
        }
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (it != names.rbegin()) {
                path += '/';
            }
            path += **it;
        }
        return path;
    }

private:
    struct Part {
        int parent = -1;
        std::string name;
        GameObject* object = nullptr;
    };

    // Visits at least one part: an empty path gives one empty part, and "A//B" gives "A", "" and
    // "B". Add and Find both split here, so they agree on such names.
    template <class F>
    static void ForEachPart(std::string_view path, F&& visit) {
        for (;;) {
            const std::size_t slash = path.find('/');
            visit(path.substr(0, slash));
            if (slash == std::string_view::npos) {
                return;
            }
            path.remove_prefix(slash + 1);
        }
    }

    // Returns the existing entry or appends one. Entries are indices, not pointers, because parts_
    // may move its elements as it grows.
    int AddChild(int parent, std::string_view name) {
        auto key = std::make_pair(parent, std::string(name));
        if (const auto it = children_.find(key); it != children_.end()) {
            return it->second;
        }
        const int entry = static_cast<int>(parts_.size());
        parts_.push_back({parent, std::string(name), nullptr});
        children_.emplace(std::move(key), entry);
        return entry;
    }

    std::vector<Part> parts_;
    // Keyed by parent entry and name, so equal names under different parents stay apart.
    std::map<std::pair<int, std::string>, int> children_;
};

// Serves one scene file or one template instance: BuildNode fills the path index and the pending
// list, and nothing empties them. BuildNode must have run for all roots before ApplyFields, or
// references to later objects would come out empty.
class TreeBuilder : public SceneFieldContext {
public:
    explicit TreeBuilder(World& world) : world_(world) {}

    // A path without an object gives an empty handle; no error is added here.
    Handle<GameObject> ResolveObject(const std::string& path) override {
        GameObject* object = paths_.Find(path);
        return object ? Handle<GameObject>(object) : Handle<GameObject>();
    }

    std::shared_ptr<Asset> ResolveAsset(const std::string& kind, const std::string& name) override {
        return Resources::Load(kind, name);
    }

    // Builds a node and its children; the file's nesting was bounded before, so the recursion
    // is too.
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, int parentEntry) {
        // A missing name and one that isn't a string both end up as the default, without an error.
        const std::string name = node.contains("name") && node["name"].is_string()
                                     ? node["name"].get<std::string>()
                                     : "GameObject";
        // Opens this node's step of the error path; the Pop before the return closes it, so the
        // next sibling starts from the parent's path again.
        Push(name);
        GameObject& object = world_.CreateObject(name, parent);
        // Filed before the children are built, since they need this entry as their parent. Of two
        // objects with the same path, the one earlier in the file is therefore found.
        const int entry = paths_.Add(parentEntry, name, &object);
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
                for (const nlohmann::json& entryJson : components) {
                    AddComponent(entryJson, object, entry);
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
                        BuildNode(child, &object.transform(), entry);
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
            // The handle is empty if the component is gone by now; its values are then skipped.
            if (!p.component) {
                continue;
            }
            // BuildNode has popped its steps by now, so the object's path is rebuilt from the
            // index and pushed as one step.
            Push(paths_.PathOf(p.entry));
            Push(p.component->GetTypeInfo().name());
            for (const auto& [key, value] : p.source->items()) {
                // AddComponent has dealt with these two already.
                if (key == "type" || key == "enabled") {
                    continue;
                }
                const FieldInfo* field = p.component->GetTypeInfo().FindField(key);
                if (!field) {
                    Error("unknown field \"" + key + "\"");
                    continue;
                }
                Push(key);
                // Passing the builder as the context is what lets a field reader reach
                // ResolveObject and ResolveAsset.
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
        if (droppedErrors() > 0) {
            Log::Error(fileName + ": and " + std::to_string(droppedErrors()) + " more problems");
        }
    }

private:
    // A component waiting for its fields. source points into the caller's JSON, which must stay
    // alive and unchanged until ApplyFields is done.
    struct Pending {
        Handle<Component> component;
        const nlohmann::json* source;
        int entry;  // the object's entry in the path index
    };

    // Each value is checked on its own: a bad one is reported and leaves the object's setting as
    // it was, while the others still apply.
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
            // Stays -1 for a value that is neither string nor integer, such as 2.0 or true, so the
            // range check below rejects those as well.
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
        // A two-number scale takes z as 1, so [2, 3] gives (2, 3, 1) and depth isn't flattened; a
        // position takes z as 0.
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

    // Writes out only when the whole array is valid, so a failed read leaves no half-filled
    // vector.
    bool ReadVector(const nlohmann::json& j, const char* key, Vector3& out, float defaultZ) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3 || !j[0].is_number() ||
            !j[1].is_number() || (j.size() == 3 && !j[2].is_number())) {
            Error(std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
            return false;
        }
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : defaultZ};
        return true;
    }

    // Creates the component at once but leaves its fields to ApplyFields. An entry rejected here
    // never reaches pending_, so its fields cause no further errors.
    void AddComponent(const nlohmann::json& entry, GameObject& object, int pathEntry) {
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
        // The object has its transform already, and ReadNodeValues fills it from the node's own
        // keys.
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
        pending_.push_back({component, &entry, pathEntry});
    }

    World& world_;
    PathIndex paths_;
    std::vector<GameObject*> built_;
    std::vector<Pending> pending_;
};

}  // namespace

// Expects scene to be a JSON object. Entries that aren't nodes are reported and skipped, and
// without a usable list the build still ends properly, with no roots.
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
                roots.push_back(builder.BuildNode(node, nullptr, PathIndex::kTop));
            } else {
                builder.Error("a top-level entry must be an object node");
            }
        }
    } else {
        builder.Error("\"objects\" must be a list of object nodes");
    }
    // Has to come after the loop over all roots, since a field may point into a later root, and
    // before Report, since it adds errors of its own.
    builder.ApplyFields();
    builder.Report(fileName);
    world.EndBuild(roots);
}

// Each call uses a new builder, so paths in a template reach just the objects of the same
// instance, and they start with the name of the template's root.
Handle<GameObject> SceneLoader::Instantiate(const Template& source, Transform* parent) {
    World& world = Runtime::Current().world();
    TreeBuilder builder(world);
    world.BeginBuild();
    GameObject* root = builder.BuildNode(source.root(), parent, PathIndex::kTop);
    builder.ApplyFields();
    // The same template would repeat the same errors for each copy, so they are logged for the
    // first one; later copies still go through the same checks.
    if (!source.problemsReported()) {
        builder.Report(source.name() + ".prefab.json");
        source.SetProblemsReported();
    }
    Handle<GameObject> handle(root);
    world.EndBuild({root});
    return handle;
}

}  // namespace Engine
