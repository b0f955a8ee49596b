/*
 * Turns a JSON list of designer-connected calls into persistent calls on an event. Each entry is
 * checked for shape, then its type and operation are looked up in the registry, then its target
 * path is resolved, and last its optional argument is read. Errors go to the field context, which
 * carries the entry's index while that entry is read.
 */
#include "engine/scene/SceneFieldCodec.h"

namespace Engine {

namespace {

bool ReadArgument(const nlohmann::json& j, Variant& out, FieldContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
    } else if (j.is_number_integer()) {
        // Tested before is_number, which is true for integers too: 3 is stored as an int, 3.0 as a
        // float.
        out = j.get<int>();
    } else if (j.is_number()) {
        out = j.get<float>();
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else if (j.is_object() && j.contains("ref")) {
        Handle<GameObject> object;
        if (!FieldCodec<Handle<GameObject>>::Read(j, object, ctx)) {
            return false;
        }
        out = object;
    } else {
        ctx.Error("an event argument must be a boolean, number, string or reference, got " +
                  detail::Describe(j));
        return false;
    }
    return true;
}

}  // namespace

bool ReadEventCalls(const nlohmann::json& j, EventBase& out, FieldContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a list of calls, got " + detail::Describe(j));
        return false;
    }
    // A bad entry clears this but does not end the loop, so one pass reports the faults of all
    // entries. Good entries are added even when the result is false.
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        // Each Push needs its Pop on every way out of the entry, including the early continue, or
        // later errors would carry the wrong path.
        ctx.Push(std::to_string(i));
        if (!e.is_object() || !e.contains("target") || !e.contains("type") || !e.contains("op") ||
            !e["target"].is_string() || !e["type"].is_string() || !e["op"].is_string()) {
            ctx.Error("expected {\"target\": path, \"type\": name, \"op\": name}, got " +
                      detail::Describe(e));
            ok = false;
            ctx.Pop();
            continue;
        }
        PersistentCall call;
        call.typeName = e["type"].get<std::string>();
        call.operation = e["op"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(call.typeName);
        if (!type) {
            ctx.Error("unknown component type " + call.typeName);
            ok = false;
        } else if (!type->FindOperation(call.operation)) {
            ctx.Error(call.typeName + " has no operation named " + call.operation);
            ok = false;
        } else {
            const std::string path = e["target"].get<std::string>();
            call.target = SceneFieldContext::ObjectIn(ctx, path);
            if (!call.target) {
                ctx.Error("reference \"" + path + "\" resolves to nothing");
                ok = false;
            } else if (!e.contains("arg") || ReadArgument(e["arg"], call.argument, ctx)) {
                out.AddPersistentCall(std::move(call));
            } else {
                ok = false;
            }
        }
        ctx.Pop();
    }
    return ok;
}

}  // namespace Engine
