/*
 * Turns JSON values into colours, event arguments and lists of event calls. Each reader returns
 * false on bad input and reports the reason through the FieldContext, which adds the location,
 * while Describe words the offending value for the message. ReadEventCalls checks type and
 * operation names against the TypeRegistry, so the types must be registered before it runs.
 */
#include "platform/FieldCodec.h"

#include <cstdlib>

namespace Engine {

std::string detail::Describe(const nlohmann::json& j) {
    constexpr std::size_t kLongest = 80;
    if (j.is_array()) {
        if (j.empty()) {
            return "[]";
        }
        return "a list of " + std::to_string(j.size()) + (j.size() == 1 ? " value" : " values");
    }
    if (j.is_object()) {
        return j.empty() ? "{}" : "an object";
    }
    // Scalars are quoted as JSON, cut to 80 bytes so that a long string cannot flood the error
    // line.
    std::string text = j.dump();
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest) + "…";
    }
    return text;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, FieldContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Both length and digits are checked before parsing because strtol stops silently at a bad
        // character. "#ff8000" passes with 7 characters and gives 255, 128, 0 and the default
        // alpha 255.
        const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk) {
            ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + detail::Describe(j));
            return false;
        }
        auto byte = [&](std::size_t at) {
            return static_cast<int>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16));
        };
        out = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        return true;
    }
    // Preset to 1 so that a list of three numbers leaves alpha opaque.
    float v[4] = {1, 1, 1, 1};
    if (!detail::ReadNumbers(j, v, 3, 4, ctx, "[r, g, b] or [r, g, b, a]")) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

namespace {

bool ReadArgument(const nlohmann::json& j, Variant& out, FieldContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
    } else if (j.is_number_integer()) {
        // Integers are tested before numbers in general, since is_number is true for them too: 3
        // is stored as an int, 3.0 as a float.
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
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        // The index names the faulty call in messages. Every way out of this loop body must pop it
        // again, or later errors would carry a wrong path.
        ctx.Push(std::to_string(i));
        // The presence of each key is tested before its value, because indexing a const JSON
        // object with a missing key is undefined.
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
            call.target = ctx.ResolveObject(path);
            if (!call.target) {
                ctx.Error("reference \"" + path + "\" resolves to nothing");
                ok = false;
            } else if (!e.contains("arg") || ReadArgument(e["arg"], call.argument, ctx)) {
                // Only a call that passed every check is added. A bad one is skipped and the loop
                // goes on, so one load reports the faults of all calls, and out may hold the good
                // calls even when the result is false.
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
