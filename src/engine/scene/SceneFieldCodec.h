#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldContext.h"
#include "engine/scene/TypeRegistry.h"

// The field readers for what only a scene or template file can name: objects and components of
// the same file, assets, and designer-connected events. A source file that reflects a component
// includes this header; plain records need only FieldCodec.h.
namespace Engine {

// References to objects of the same file, by path from the top: {"ref": "Canvas/Panel"}.
template <>
struct FieldCodec<Handle<GameObject>> {
    static bool Read(const nlohmann::json& j, Handle<GameObject>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ctx.Error("expected {\"ref\": \"path\"}, got " + detail::Describe(j));
            return false;
        }
        const std::string path = j["ref"].get<std::string>();
        out = SceneFieldContext::ObjectIn(ctx, path);
        if (!out) {
            ctx.Error("reference \"" + path + "\" resolves to nothing");
            return false;
        }
        return true;
    }
};

template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool Read(const nlohmann::json& j, Handle<C>& out, FieldContext& ctx) {
        Handle<GameObject> object;
        if (!FieldCodec<Handle<GameObject>>::Read(j, object, ctx)) {
            return false;
        }
        if (!object) {
            out = nullptr;
            return true;
        }
        out = object->GetComponent<C>();
        if (!out) {
            // Built up in steps: g++ 12 warns falsely (-Wrestrict) on the chained operator+.
            std::string message = "\"";
            message += j["ref"].get<std::string>();
            message += "\" has no ";
            message += C::kTypeName;
            ctx.Error(message);
            return false;
        }
        return true;
    }
};

// References to assets by kind and name: {"sprite": "ui/coin"}, {"template": "forms/winform"}.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<A>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        const char* kind = A::kAssetKind;
        if (!j.is_object() || j.size() != 1 || !j.contains(kind) || !j[kind].is_string()) {
            ctx.Error(std::string("expected {\"") + kind + "\": \"name\"}, got " +
                      detail::Describe(j));
            return false;
        }
        const std::string name = j[kind].get<std::string>();
        std::shared_ptr<Asset> asset = SceneFieldContext::AssetIn(ctx, kind, name);
        out = std::dynamic_pointer_cast<A>(asset);
        if (!out) {
            ctx.Error(std::string(kind) + " \"" + name + "\" was not found");
            return false;
        }
        return true;
    }
};

// Designer-connected calls: [{"target": "path", "type": "Game.MainForm", "op": "NextPage"}],
// each with an optional fixed "arg".
template <class... Args>
struct FieldCodec<Event<Args...>> {
    static bool Read(const nlohmann::json& j, Event<Args...>& out, FieldContext& ctx) {
        return ReadEventCalls(j, out, ctx);
    }
};
bool ReadEventCalls(const nlohmann::json& j, EventBase& out, FieldContext& ctx);

}  // namespace Engine
