#pragma once

#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"

namespace Engine {

// Plain records to JSON and back. Writing gives the fields by name in declaration order, compact.
// Reading matches keys by name: missing keys keep the record's defaults, unknown keys are
// ignored, and a text that is not JSON or holds a value of the wrong type fails as a whole,
// leaving the target untouched.
class Record {
public:
    template <class T>
    static std::string ToJson(const T& value) {
        nlohmann::ordered_json j;
        FieldCodec<T>::Write(value, j);
        return j.dump();
    }

    template <class T>
    static bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            if (error) {
                *error = "not valid JSON";
            }
            return false;
        }
        FieldContext ctx;
        T result = out;
        const bool ok = FieldCodec<T>::Read(j, result, ctx) && ctx.errors().empty();
        if (!ok) {
            if (error) {
                *error = ctx.errors().empty() ? "unexpected value" : ctx.errors().front();
            }
            return false;
        }
        out = std::move(result);
        return true;
    }
};

}  // namespace Engine
