/*
 * Converts values to and from JSON, with the type of the value picking the FieldCodec
 * specialisation that does it. Lists, optionals and records hand their parts to the codec of the
 * part's type, so nested data is handled by recursion, while the one FieldContext passed down
 * keeps the path and gathers the errors. Those composite codecs fill a local value and move it
 * into the target at the end, so a failure deep inside leaves the target whole. The record codec
 * and RecordBuilder need each other, hence the order: declaration, include of the builder, then
 * the bodies that call Fields().
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldContext.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

// How a value of type T is read from JSON (designer values, records) and written back
// (records). Read returns false after reporting the problem to the context; the value is then
// left as it was.
template <class T, class Enable = void>
struct FieldCodec;

// Declared ahead because the concept below names it; its definition uses FieldCodec and comes in
// with the include further down.
template <class T>
class RecordBuilder;

namespace detail {
// A value for an error message: scalars as written (cut short), containers by their size only,
// so a hostile, deeply nested file cannot make the message itself recurse without end.
std::string Describe(const nlohmann::json& j);
}  // namespace detail

// For a type without a matching static Reflect, an int for example, the expression does not
// compile, so the concept is false and the record codec drops out of the choice.
template <class T>
concept Reflectable = requires(RecordBuilder<T>& b) {
    T::Reflect(b);
};

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Error("expected true or false, got " + detail::Describe(j));
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static void Write(bool v, nlohmann::ordered_json& out) { out = v; }
};

template <>
struct FieldCodec<int> {
    static bool Read(const nlohmann::json& j, int& out, FieldContext& ctx) {
        if (j.is_number_integer()) {
            const auto wide = j.get<std::int64_t>();
            // The third test catches unsigned numbers above the signed 64-bit range:
            // 18446744073709551615 arrives in wide as -1 and would pass the first two. 3000000000
            // fails on the upper limit, and 1.0 never gets here because it is stored as a
            // floating-point number.
            if (wide >= std::numeric_limits<int>::min() &&
                wide <= std::numeric_limits<int>::max() &&
                !(j.is_number_unsigned() && j.get<std::uint64_t>() > 0x7fffffffULL)) {
                out = static_cast<int>(wide);
                return true;
            }
        }
        ctx.Error("expected a 32-bit integer, got " + detail::Describe(j));
        return false;
    }
    static void Write(int v, nlohmann::ordered_json& out) { out = v; }
};

template <>
struct FieldCodec<float> {
    static bool Read(const nlohmann::json& j, float& out, FieldContext& ctx) {
        if (!j.is_number()) {
            ctx.Error("expected a number, got " + detail::Describe(j));
            return false;
        }
        out = j.get<float>();
        return true;
    }
    static void Write(float v, nlohmann::ordered_json& out) { out = v; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
        // Null counts as an empty string. Write gives a string in return, so null does not survive
        // a round trip.
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected a string, got " + detail::Describe(j));
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static void Write(const std::string& v, nlohmann::ordered_json& out) { out = v; }
};

namespace detail {
// Fills out with the min to max numbers of the array j; out must have room for max. Elements past
// the end of j keep what the caller put there, and a bad element leaves the earlier ones already
// written, so callers pass a scratch array.
inline bool ReadNumbers(const nlohmann::json& j, float* out, std::size_t min, std::size_t max,
                        FieldContext& ctx, const char* what) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        ctx.Error(std::string("expected ") + what + ", got " + detail::Describe(j));
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error(std::string("expected ") + what + ", got " + detail::Describe(j));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& out, FieldContext& ctx) {
        float v[2] = {0, 0};
        if (!detail::ReadNumbers(j, v, 2, 2, ctx, "[x, y]")) {
            return false;
        }
        out = {v[0], v[1]};
        return true;
    }
    static void Write(Vector2 v, nlohmann::ordered_json& out) { out = {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& out, FieldContext& ctx) {
        // The zeros are the defaults for missing elements: [1, 2] gives (1, 2, 0), so z becomes 0
        // and does not keep its old value.
        float v[3] = {0, 0, 0};
        if (!detail::ReadNumbers(j, v, 2, 3, ctx, "[x, y] or [x, y, z]")) {
            return false;
        }
        out = {v[0], v[1], v[2]};
        return true;
    }
    static void Write(Vector3 v, nlohmann::ordered_json& out) { out = {v.x, v.y, v.z}; }
};

// Colours as [r, g, b] or [r, g, b, a] in 0..1, or as "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, FieldContext& ctx);
    // Gives four numbers even for a colour that was read from text.
    static void Write(Color v, nlohmann::ordered_json& out) { out = {v.r, v.g, v.b, v.a}; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, FieldContext& ctx) {
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (std::size_t i = 0; i < names.size(); ++i) {
                    // The position of the name is the value: with names "Apple" and "Pear", the
                    // text "Pear" matches at i = 1 and gives the enumerator whose value is 1.
                    if (j.get<std::string>() == names[i]) {
                        out = static_cast<E>(i);
                        return true;
                    }
                }
                ctx.Error("unknown value " + detail::Describe(j));
                return false;
            }
        }
        // Integers are accepted for named enumerations too, since Write puts out the number and
        // not the name. A string for an enumeration without names also ends here and is reported
        // as no integer.
        int v = 0;
        if (!FieldCodec<int>::Read(j, v, ctx)) {
            return false;
        }
        out = static_cast<E>(v);
        return true;
    }
    static void Write(E v, nlohmann::ordered_json& out) { out = static_cast<int>(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list, got " + detail::Describe(j));
            return false;
        }
        std::vector<T> result;
        result.reserve(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A new item each time, so keys missing from a record in the list get that type's
            // defaults, not values from the element before or from the old list.
            T item{};
            ctx.Push(std::to_string(i));
            if (FieldCodec<T>::Read(j[i], item, ctx)) {
                result.push_back(std::move(item));
            } else {
                // Reading goes on after a bad item, so one pass reports the problems of the whole
                // list; the list itself is then dropped.
                ok = false;
            }
            ctx.Pop();
        }
        if (ok) {
            out = std::move(result);
        }
        return ok;
    }
    // Only for items that can be written (asset references, say, cannot).
    static void Write(const std::vector<T>& v, nlohmann::ordered_json& out) requires
        requires(const T& item, nlohmann::ordered_json& j) {
        FieldCodec<T>::Write(item, j);
    }
    {
        // Set before the loop so that an empty list is written as [] and not as null.
        out = nlohmann::ordered_json::array();
        for (const T& item : v) {
            nlohmann::ordered_json e;
            FieldCodec<T>::Write(item, e);
            out.push_back(std::move(e));
        }
    }
};

// A value a file may leave out: it stays none unless given; null makes it none again.
template <class T>
struct FieldCodec<std::optional<T>> {
    static bool Read(const nlohmann::json& j, std::optional<T>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // Starts from the present value, so a record held here keeps the fields the JSON leaves
        // out. Null was dealt with above and never reaches the codec of T: for an optional string
        // it means none, not an empty text.
        T value = out.value_or(T{});
        if (!FieldCodec<T>::Read(j, value, ctx)) {
            return false;
        }
        out = std::move(value);
        return true;
    }
    static void Write(const std::optional<T>& v, nlohmann::ordered_json& out) requires
        requires(const T& item, nlohmann::ordered_json& j) {
        FieldCodec<T>::Write(item, j);
    }
    {
        if (v) {
            FieldCodec<T>::Write(*v, out);
        } else {
            out = nullptr;
        }
    }
};

// Records: plain structs with a static Reflect(RecordBuilder<T>&) naming their fields.
template <Reflectable T>
struct FieldCodec<T> {
    static bool Read(const nlohmann::json& j, T& out, FieldContext& ctx);
    static void Write(const T& v, nlohmann::ordered_json& out);
};

}  // namespace Engine

#include "engine/core/RecordBuilder.h"

namespace Engine {

template <Reflectable T>
bool FieldCodec<T>::Read(const nlohmann::json& j, T& out, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object, got " + detail::Describe(j));
        return false;
    }
    // A copy of the target, so fields whose keys are missing keep their present values while a
    // failed read changes nothing in out.
    T result = out;
    bool ok = true;
    for (const FieldInfo& field : RecordBuilder<T>::Fields()) {
        auto it = j.find(field.name);
        if (it == j.end()) {
            continue;
        }
        ctx.Push(field.name);
        // The read stands before "&& ok" on purpose: the other way round, the first failure would
        // skip the later fields and their errors would go unreported.
        ok = field.read(&result, *it, ctx) && ok;
        ctx.Pop();
    }
    if (ok) {
        out = std::move(result);
    }
    return ok;
}

template <Reflectable T>
void FieldCodec<T>::Write(const T& v, nlohmann::ordered_json& out) {
    out = nlohmann::ordered_json::object();
    for (const FieldInfo& field : RecordBuilder<T>::Fields()) {
        // RecordBuilder leaves write empty for a member whose type has no usable Write. Calling it
        // would throw, and testing before out[field.name] keeps a null entry for that field out of
        // the object.
        if (field.write) {
            field.write(&v, out[field.name]);
        }
    }
}

}  // namespace Engine
